/*
 * Checks the alerts and toasts that NativeDialogs puts above the game's own UI. A test queues
 * dialogs, runs frames, finds their parts in the scenes by object name and answers them with taps
 * or the Back key. Alerts come up one at a time in the order asked for, and keep taps and Back
 * from the screen beneath until answered. Toasts also take turns but go away by themselves.
 */
#include "platform/runtime/Scene.h"
#include "platform/runtime/SceneManager.h"
#include "platform/runtime/Time.h"
#include "platform/ui/BackNavigation.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/PlatformOverlay.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIBuilder.h"
#include "UITestSupport.h"

using namespace pw;

class UIOverlayTest : public UITest {
protected:
    // Finds an object that is showing: destroyed or inactive matches are passed over, so nullptr
    // also means "no longer on screen". The persistent scene is searched first and wins when both
    // scenes hold the name.
    static GameObject* Named(const std::string& name) {
        for (Scene* scene : {&SceneManager::PersistentScene(), &SceneManager::ActiveScene()}) {
            for (const auto& root : scene->RootObjects()) {
                if (GameObject* found = root->FindDeep(name); found && !found->IsDestroyed() && found->activeInHierarchy()) return found;
            }
        }
        return nullptr;
    }
};

TEST_F(UIOverlayTest, AlertIsAnsweredByItsNamedButtonsAndSwallowsOtherTaps) {
    Button& below = UIBuilder::CreateButton(UIBuilder::CreateCanvas("Canvas").transform(), "Buy", "Buy");
    // The button fills the canvas, so a tap that got past the alert anywhere would count as a
    // click.
    RectTransform::Of(below.gameObject()).Stretch();
    int clicks = 0;
    below.onClick.AddListener([&] { ++clicks; });
    std::vector<int> answers;
    NativeDialogs::ShowAlert("Delete item?", "It is gone for good.", {"Cancel", "Delete"}, [&](int i) { answers.push_back(i); });
    // The offset of 10 tells the two alerts apart in the shared list: its first button reports 10,
    // while the first alert reports 0 or 1.
    NativeDialogs::ShowAlert("Saved", "All done.", {"OK"}, [&](int i) { answers.push_back(10 + i); });
    Frames(1);

    ASSERT_NE(Named("AlertButton0"), nullptr);
    ASSERT_NE(Named("AlertButton1"), nullptr);
    EXPECT_EQ(Named("AlertTitle")->GetComponent<Text>()->text, "Delete item?");
    Tap({20, 20});
    EXPECT_EQ(clicks, 0) << "nothing below the alert hears the tap";
    EXPECT_TRUE(answers.empty()) << "the dim does not answer";

    Tap(Centre(*Named("AlertButton1")));
    EXPECT_EQ(answers, std::vector<int>{1});
    EXPECT_EQ(Named("AlertTitle")->GetComponent<Text>()->text, "Saved") << "the next alert follows at once";
    EXPECT_EQ(Named("AlertButton1"), nullptr) << "a one-button alert";
    // Looked up afresh, since this button belongs to the second alert.
    Tap(Centre(*Named("AlertButton0")));
    EXPECT_EQ(answers, (std::vector<int>{1, 10}));
    EXPECT_EQ(Named("Alert"), nullptr);

    Tap({20, 20});
    EXPECT_EQ(clicks, 1) << "with the alert gone, taps reach the screen again";
}

TEST_F(UIOverlayTest, BackAnswersTheAlertOnScreenWithItsFirstButtonAndGoesNoFurther) {
    Button& below = UIBuilder::CreateButton(UIBuilder::CreateCanvas("Canvas").transform(), "Buy", "Buy");
    RectTransform::Of(below.gameObject()).Stretch();
    int pageBacks = 0;
    // The listener sits on the page beneath, to catch a Back that the alerts let through.
    below.gameObject().AddComponent<BackNavigation>().onBack.AddListener([&] { ++pageBacks; });
    std::vector<int> answers;
    NativeDialogs::ShowAlert("Buy coins?", "10 coins", {"Cancel", "Buy"}, [&](int i) { answers.push_back(i); });
    NativeDialogs::ShowAlert("Can't buy", "insufficient funds", {"OK"}, [&](int i) { answers.push_back(10 + i); });
    Frames(1);

    Key(Key::Back);
    EXPECT_EQ(answers, std::vector<int>{0}) << "a two-button alert backs out by its cancel";
    EXPECT_EQ(Named("AlertTitle")->GetComponent<Text>()->text, "Can't buy");
    Key(Key::Back);
    EXPECT_EQ(answers, (std::vector<int>{0, 10})) << "a one-button alert by its only answer";
    EXPECT_EQ(Named("Alert"), nullptr);
    EXPECT_EQ(pageBacks, 0) << "each back closed one alert and reached nothing beneath";
    // With both alerts gone this Back must reach the page, which also proves that the listener was
    // working all along.
    Key(Key::Back);
    EXPECT_EQ(pageBacks, 1);
}

TEST_F(UIOverlayTest, AnAlertCancelsAPressThatStartedBeforeIt) {
    Button& below = UIBuilder::CreateButton(UIBuilder::CreateCanvas("Canvas").transform(), "Buy", "Buy");
    RectTransform::Of(below.gameObject()).Stretch();
    int clicks = 0;
    below.onClick.AddListener([&] { ++clicks; });
    Press({20, 20});
    // No frame is run explicitly between the alert and the release, so the press must be cancelled
    // without relying on one. The alert is given no callback.
    NativeDialogs::ShowAlert("Offline", "No connection.", {"OK"}, nullptr);
    Release({20, 20});
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(below.IsPressed());
}

TEST_F(UIOverlayTest, ToastsShowOneAfterAnotherAndFadeInUnscaledTime) {
    // With game time stopped, the toasts can fade and change over in unscaled time alone.
    Time::SetTimeScale(0.0f);
    NativeDialogs::ShowToast("Saved");
    NativeDialogs::ShowToast("Synced");
    Frames(1);
    GameObject* text = Named("ToastText");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetComponent<Text>()->text, "Saved");
    EXPECT_FALSE(Named("Alert")) << "a toast is no modal";
    Frames(60);
    EXPECT_EQ(Named("Toast")->GetComponent<CanvasGroup>()->alpha, 1.0f);
    // With K frames to a toast, 1 + 60 + K - 70 leaves 9 frames before its end, inside the fade.
    Frames(static_cast<int>(PlatformOverlay::kToastSeconds * 60) - 70);
    EXPECT_LT(Named("Toast")->GetComponent<CanvasGroup>()->alpha, 1.0f) << "fading out";
    // Twelve more make K + 3, just past the changeover to the second toast.
    Frames(12);
    EXPECT_EQ(Named("ToastText")->GetComponent<Text>()->text, "Synced");
    // K + 2 further frames carry the second toast past its own end, and nothing is queued behind
    // it.
    Frames(static_cast<int>(PlatformOverlay::kToastSeconds * 60) + 2);
    EXPECT_EQ(Named("Toast"), nullptr);
}
