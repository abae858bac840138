/*
 * Drives views and the back key through the running runtime and checks the state after a counted
 * number of frames. A test builds its views with AddView under the canvas from SetUp, runs frames
 * or sends keys and events, then compares visibility, positions and the order of entries in log. A
 * frame lasts 1/60 s, so AddView's 0.25 s show takes 15 frames and its 0.5 s hide 30; changing
 * either duration means recounting the frames. Input is processed before component updates, so a
 * pop-up can take the back key from a component that polls for it.
 */
#include "platform/runtime/Debug.h"
#include "platform/runtime/SceneManager.h"
#include "platform/runtime/Time.h"
#include "platform/runtime/UIEventBus.h"
#include "platform/ui/BackNavigation.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UIBuilder.h"
#include "platform/ui/UIView.h"
#include "platform/ui/UIWiring.h"
#include "UITestSupport.h"

using namespace pw;

class UIViewTest : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        canvas = &UIBuilder::CreateCanvas("Canvas");
    }
    // The view is hidden before the listeners are added, so this first hide leaves no entry in
    // log. Linear easing keeps progress proportional to the frame count.
    UIView& AddView(const std::string& name, ViewAnimation animation = ViewAnimation::Fade) {
        GameObject& o = UIBuilder::CreateNode(canvas->transform(), name);
        UIView& view = o.AddComponent<UIView>();
        view.showTransition = {animation, 0.25f, Ease::Linear, SlideEdge::Bottom};
        view.hideTransition = {animation, 0.5f, Ease::Linear, SlideEdge::Bottom};
        view.Hide(false);
        view.onShown.AddListener([this, name] { log.push_back(name + " shown"); });
        view.onHidden.AddListener([this, name] { log.push_back(name + " hidden"); });
        return view;
    }
    static float Alpha(UIView& v) { return v.gameObject().GetComponent<CanvasGroup>()->alpha; }

    GameObject* canvas = nullptr;
    std::vector<std::string> log;
};

TEST_F(UIViewTest, ShowAndHideAnimateInUnscaledTimeAndReportTheirEnd) {
    UIView& view = AddView("Shop");
    // Scaled time stands still from here on, so any progress below must come from unscaled time.
    Time::SetTimeScale(0.0f);
    view.Show();
    EXPECT_TRUE(view.IsVisible());
    EXPECT_TRUE(view.gameObject().activeSelf());
    Frames(6);  // 0.1 s of 0.25
    // The fade is linear: 0.1 / 0.25 = 0.4.
    EXPECT_NEAR(Alpha(view), 0.4f, 1e-4f);
    EXPECT_TRUE(log.empty());
    Frames(9);
    EXPECT_EQ(log, std::vector<std::string>{"Shop shown"}) << "shown after 0.25 s although the game is paused";
    EXPECT_EQ(Alpha(view), 1.0f);

    view.Hide();
    EXPECT_FALSE(view.IsVisible()) << "a hiding view no longer counts as visible";
    EXPECT_FALSE(view.gameObject().GetComponent<CanvasGroup>()->blocksRaycasts);
    // One frame short of the 30 that make 0.5 s. The object has to stay active until the fade
    // ends, although IsVisible turned false at once.
    Frames(29);
    EXPECT_TRUE(view.gameObject().activeSelf());
    Frames(1);
    EXPECT_FALSE(view.gameObject().activeSelf());
    EXPECT_EQ(log.back(), "Shop hidden");
}

TEST_F(UIViewTest, ScaleAndSlideComeBackToTheirRestingPlace) {
    UIView& pop = AddView("Pop", ViewAnimation::Scale);
    UIView& sheet = AddView("Sheet", ViewAnimation::Slide);
    // The resting place is set before Show, which slides towards it from 960 units away. After a
    // fifth of the way 0.8 * 960 = 768 remain, so y is 40 + 768 = 808.
    RectTransform::Of(sheet.gameObject()).anchoredPosition = {0, 40};
    pop.Show();
    sheet.Show();
    Frames(3);  // 0.05 s: a fifth of the way
    EXPECT_NEAR(pop.transform().localScale.x, 0.2f, 1e-4f);
    EXPECT_NEAR(RectTransform::Of(sheet.gameObject()).anchoredPosition.y, 40 + 960 * 0.8f, 0.01f);
    // Interrupted, the slide turns back from where it stands.
    sheet.Hide();
    Frames(1);
    EXPECT_GT(RectTransform::Of(sheet.gameObject()).anchoredPosition.y, 40 + 960 * 0.8f);
    // Covers the 30 frames of a full hide, and also the rest of pop's 15-frame show, which ends at
    // scale 1.
    Frames(60);
    EXPECT_FALSE(sheet.gameObject().activeSelf());
    EXPECT_EQ(RectTransform::Of(sheet.gameObject()).anchoredPosition, (Vector2{0, 40})) << "at rest for its next show";
    EXPECT_EQ(pop.transform().localScale.x, 1.0f);
    EXPECT_EQ(UIView::Find("Sheet"), &sheet) << "a hidden view is still found by name";
}

TEST_F(UIViewTest, APopUpHidesItselfAfterItsTime) {
    UIView& note = AddView("Notification");
    note.autoHideSeconds = 1.0f;
    note.Show(false);
    Frames(59);
    EXPECT_TRUE(note.IsVisible());
    // This makes 61 frames, leaving one frame of slack past the full second for rounding in the
    // summed frame times.
    Frames(2);
    EXPECT_FALSE(note.IsVisible());
    Frames(40);
    EXPECT_EQ(log, (std::vector<std::string>{"Notification shown", "Notification hidden"}));
}

TEST_F(UIViewTest, BackClosesTheTopViewThenOpensTheBackTarget) {
    int loaded = 0;
    SceneManager::RegisterScene(3, "Map", [&](Scene&) { ++loaded; });
    UIView& a = AddView("A");
    UIView& b = AddView("B");
    UIView& fixed = AddView("Hud");
    fixed.closeOnBack = false;
    fixed.Show(false);

    Key(Key::Back);
    EXPECT_EQ(loaded, 0) << "without a BackNavigation the screen keeps the back key to itself";

    BackNavigation& back = GameObject::Create("Back").AddComponent<BackNavigation>();
    back.backScreen = 3;
    // b is shown before a, and OpenViews lists the latest first. The Hud is visible too but left
    // out, because its closeOnBack is false.
    b.Show(false);
    a.Show(false);
    EXPECT_EQ(BackNavigation::OpenViews(), (std::vector<UIView*>{&a, &b}));
    Key(Key::Back);
    // Lets the 30-frame hide finish before the next press.
    Frames(40);
    EXPECT_FALSE(a.IsVisible());
    EXPECT_TRUE(b.IsVisible());
    Key(Key::Back);
    Frames(40);
    EXPECT_FALSE(b.IsVisible());
    EXPECT_EQ(loaded, 0);
    EXPECT_TRUE(fixed.IsVisible()) << "views that do not close on back stay";
    Key(Key::Back);
    EXPECT_EQ(loaded, 1) << "with no view open the back target loads";
}

TEST_F(UIViewTest, BackCallbackWinsOverTheBackScreen) {
    BackNavigation& back = GameObject::Create("Back").AddComponent<BackNavigation>();
    // Scene 99 is not registered in this test; with a listener on onBack the number must not even
    // lead to a pending load.
    back.backScreen = 99;
    int calls = 0;
    back.onBack.AddListener([&] { ++calls; });
    back.GoBack();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(SceneManager::HasPendingLoad());
}

TEST_F(UIViewTest, WiringRoutesEventsToViewsScreensAndComponents) {
    int loaded = 0;
    SceneManager::RegisterScene(2, "Workshop", [&](Scene&) { ++loaded; });
    UIView& reward = AddView("Window_Reward");
    struct Counter final : ComponentOf<Counter> {
        int calls = 0;
        void Bump() { ++calls; }
    };
    Counter& counter = GameObject::Create("Counter").AddComponent<Counter>();
    UIWiring& wiring = GameObject::Create("Wiring").AddComponent<UIWiring>();
    wiring.ShowView("GoTo_Reward", "Window_Reward", false)
        .HideView("Close_Reward", "Window_Reward", false)
        .LoadScreen("GoTo_Minigame_Coil", 2)
        .Call("Refresh_XP", counter, &Counter::Bump);

    UIEventBus::Send("GoTo_Reward");
    EXPECT_TRUE(reward.IsVisible());
    UIEventBus::Send("Close_Reward");
    EXPECT_FALSE(reward.IsVisible());
    UIEventBus::Send("Refresh_XP");
    EXPECT_EQ(counter.calls, 1);
    // No frame runs between Destroy and Send, so the route must already treat the counter as gone.
    // The reference is not read again after this.
    GameObject::Destroy(&counter.gameObject());
    UIEventBus::Send("Refresh_XP");  // the component is gone: nothing happens

    wiring.SetEnabled(false);
    UIEventBus::Send("GoTo_Reward");
    EXPECT_FALSE(reward.IsVisible()) << "a disabled wiring routes nothing";
    wiring.SetEnabled(true);

    // The capture starts before ShowView, so the error counts whether it is logged when the route
    // is added or when the event arrives.
    LogCapture capture;
    wiring.ShowView("Open_Missing", "Window_Missing");
    UIEventBus::Send("Open_Missing");
    EXPECT_TRUE(capture.ContainsError("Window_Missing"));

    UIEventBus::Send("GoTo_Minigame_Coil");
    Frames(1);
    EXPECT_EQ(loaded, 1);
}

namespace {
// A screen that walks its own window history on the back key, as the home screen does.
class HistoryReader final : public ComponentOf<HistoryReader> {
public:
    // Counts the presses still unclaimed when the updates run; a press taken by a pop-up no longer
    // shows in GetKeyDown.
    int presses = 0;
    void Update() override {
        if (Input::GetKeyDown(Key::Back)) ++presses;
    }
};
} // namespace

TEST_F(UIViewTest, BackClosesThePopupShownLastBeforeTheScreensOwnHistoryHearsIt) {
    HistoryReader& history = GameObject::Create("UISystem").AddComponent<HistoryReader>();
    UIView& help = AddView("Help");
    GameObject& drawer = UIBuilder::CreateNode(canvas->transform(), "Drawer");
    int drawerBacks = 0;
    Component& drawerOwner = drawer.AddComponent<CanvasGroup>();
    help.Show(false);
    BackNavigation::Push(drawerOwner, [&] {
        ++drawerBacks;
        // The handler unregisters itself while it is running. Left in place, it would take the
        // second press as well and the help would stay open.
        BackNavigation::Remove(drawerOwner);
    });

    Key(Key::Back);
    EXPECT_EQ(drawerBacks, 1) << "the drawer came out after the help";
    EXPECT_TRUE(help.IsVisible());
    Key(Key::Back);
    EXPECT_FALSE(help.IsVisible());
    EXPECT_EQ(history.presses, 0) << "the page stays while a pop-up took the key";
    Key(Key::Back);
    EXPECT_EQ(history.presses, 1);

    // This handler does not remove itself, so only the state of its owner can keep it from running
    // below.
    BackNavigation::Push(drawerOwner, [&] { ++drawerBacks; });
    drawer.SetActive(false);
    Key(Key::Back);
    EXPECT_EQ(drawerBacks, 1) << "a pop-up whose object is hidden is skipped";
    EXPECT_EQ(history.presses, 2);
    // The drawer is active again, so the next skip can only come from its destruction.
    drawer.SetActive(true);
    GameObject::Destroy(&drawer);
    Frames(1);
    Key(Key::Back);
    EXPECT_EQ(drawerBacks, 1) << "a destroyed owner's handler is dropped";
    EXPECT_EQ(history.presses, 3);
}
