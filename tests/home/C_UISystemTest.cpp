/*
 * Checks how the window system moves between windows, which may sit on different canvases, and
 * keeps a history for going back. A switch closes the current window, changes canvas only if the
 * new window lives on another one, opens the new window and adds its type to the history.
 * PreviousWindow drops the last type and reopens the one before it. Windows are found by type name
 * in a map filled when the system is added, so the fixture's windows must exist and have their
 * types by then. The log records each event along with the object's own active flag.
 */
#include <string>
#include <vector>

#include "home/C_UICanvas.h"
#include "home/C_UISystem.h"
#include "home/C_UIWindow.h"
#include "platform/input/Input.h"
#include "platform/runtime/Debug.h"
#include "platform/runtime/GameObject.h"
#include "support/RuntimeTest.h"

using pw::GameObject;

// Canvas X holds windows A and B, canvas Y holds window C. Every open and close is written down with
// whether the object was on screen at that moment.
class C_UISystemTest : public RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        // Input state is global, so it is reset before and after each test to keep a pushed key
        // from leaking into the next one.
        pw::Input::Reset();
        x = &AddCanvas("X");
        y = &AddCanvas("Y");
        // Only canvas X and window A start out visible. Later checks that Y, B or C are shown
        // therefore prove that the system showed them.
        y->gameObject().SetActive(false);
        a = &AddWindow("A", *x);
        b = &AddWindow("B", *x);
        c = &AddWindow("C", *y);
        b->gameObject().SetActive(false);
        c->gameObject().SetActive(false);
    }
    void TearDown() override {
        pw::Input::Reset();
        RuntimeTest::TearDown();
    }

    C_UICanvas& AddCanvas(const std::string& name) {
        C_UICanvas& canvas = GameObject::Create(name).AddComponent<C_UICanvas>();
        canvas.Events_open.AddListener([this, &canvas, name] { Note(name + " open", canvas.gameObject()); });
        canvas.Events_close.AddListener([this, &canvas, name] { Note(name + " close", canvas.gameObject()); });
        return canvas;
    }
    // Makes the window a child of its canvas's object and also links the canvas by reference. The
    // object is named after the type given here and keeps that name if a test changes the type
    // later.
    C_UIWindow& AddWindow(const std::string& type, C_UICanvas& canvas) {
        GameObject& object = GameObject::Create("Window_" + type, &canvas.transform());
        C_UIWindow& window = object.AddComponent<C_UIWindow>([&](C_UIWindow& w) {
            w.type = type;
            w.parentCanvas = pw::Ref<C_UICanvas>(&canvas);
        });
        window.Events_open.AddListener([this, &object, type] { Note(type + " open", object); });
        window.Events_close.AddListener([this, &object, type] { Note(type + " close", object); });
        return window;
    }
    // The start window is opened during the first frame, so that frame is run here and its log
    // entries are thrown away. Tests then see only the events they cause. Changes to a window's
    // type must be made before this call.
    C_UISystem& AddSystem(C_UIWindow* start) {
        C_UISystem& system = GameObject::Create("UISystem").AddComponent<C_UISystem>([&](C_UISystem& s) {
            s.assignOnly_Windows = {pw::Ref<C_UIWindow>(a), pw::Ref<C_UIWindow>(b), pw::Ref<C_UIWindow>(c)};
            s.currentWindow = pw::Ref<C_UIWindow>(start);
        });
        Frames(1);
        log.clear();
        return system;
    }
    // Reads the flag at the moment of the event, which shows whether the event fired before or
    // after the object was switched on or off. It is the object's own flag, so a window can count
    // as shown while its canvas is hidden.
    void Note(const std::string& what, const GameObject& object) {
        log.push_back(what + (object.activeSelf() ? " (shown)" : " (hidden)"));
    }
    using History = std::vector<std::string>;

    C_UICanvas* x = nullptr;
    C_UICanvas* y = nullptr;
    C_UIWindow* a = nullptr;
    C_UIWindow* b = nullptr;
    C_UIWindow* c = nullptr;
    std::vector<std::string> log;
};

TEST_F(C_UISystemTest, TheStartingWindowIsClosedAndOpenedAgainAndStartsTheHistory) {
    C_UISystem& system = GameObject::Create("UISystem").AddComponent<C_UISystem>([&](C_UISystem& s) {
        s.assignOnly_Windows = {pw::Ref<C_UIWindow>(a), pw::Ref<C_UIWindow>(b), pw::Ref<C_UIWindow>(c)};
        s.currentWindow = pw::Ref<C_UIWindow>(a);
    });
    // The map and the singleton are ready as soon as the component is added. Opening the start
    // window waits for the first frame.
    EXPECT_EQ(system.Windows.size(), 3u);
    EXPECT_EQ(C_UISystem::instance.Get(), &system);
    Frames(1);
    // A window is hidden before its close event and shown before its open event.
    EXPECT_EQ(log, (std::vector<std::string>{"A close (hidden)", "A open (shown)"}));
    EXPECT_EQ(system.WindowHistory, History{"A"});
    EXPECT_EQ(system.currentWindow.Get(), a);
}

TEST_F(C_UISystemTest, SwitchingWithinACanvasLeavesTheCanvasAlone) {
    C_UISystem& system = AddSystem(a);
    system.SwitchWindows("B");
    EXPECT_EQ(log, (std::vector<std::string>{"A close (hidden)", "B open (shown)"}));
    EXPECT_EQ(system.WindowHistory, (History{"A", "B"}));
    EXPECT_TRUE(x->gameObject().activeSelf());
}

TEST_F(C_UISystemTest, SwitchingToAnotherCanvasClosesTheOldOneWhileItIsStillShown) {
    C_UISystem& system = AddSystem(a);
    system.SwitchWindows(*c);
    // The canvas's close event comes before it is hidden, unlike a window's, so its listeners
    // still find it on screen. Both canvas events come between the old window's close and the new
    // window's open.
    EXPECT_EQ(log, (std::vector<std::string>{"A close (hidden)", "X close (shown)", "Y open (shown)", "C open (shown)"}));
    EXPECT_FALSE(x->gameObject().activeSelf());
    EXPECT_TRUE(y->gameObject().activeSelf());
    EXPECT_EQ(system.currentWindow.Get(), c);
}

TEST_F(C_UISystemTest, SwitchingToTheCurrentWindowReopensItAndGrowsTheHistory) {
    C_UISystem& system = AddSystem(a);
    system.SwitchWindows("A");
    EXPECT_EQ(log, (std::vector<std::string>{"A close (hidden)", "A open (shown)"}));
    // The history does not merge repeats, so going back from here would lead to A once more.
    EXPECT_EQ(system.WindowHistory, (History{"A", "A"}));
}

TEST_F(C_UISystemTest, BackReturnsToThePreviousWindowAndKeepsTheHistoryInStep) {
    C_UISystem& system = AddSystem(a);
    system.SwitchWindows("B");
    system.SwitchWindows("C");
    log.clear();
    system.PreviousWindow();
    // The last entry, C, is dropped and B, now last, is reopened. B is not added a second time, or
    // going back would never get past it.
    EXPECT_EQ(system.WindowHistory, (History{"A", "B"}));
    EXPECT_EQ(system.currentWindow.Get(), b);
    // C and B live on different canvases, so Y closes and X opens in between. The next step back,
    // from B to A, stays within X.
    EXPECT_EQ(log, (std::vector<std::string>{"C close (hidden)", "Y close (shown)", "X open (shown)", "B open (shown)"}));
    system.PreviousWindow();
    EXPECT_EQ(system.WindowHistory, History{"A"});
    EXPECT_TRUE(a->gameObject().activeSelf());
    EXPECT_FALSE(b->gameObject().activeSelf());
}

TEST_F(C_UISystemTest, BackFromTheOnlyWindowClosesItAndLeavesNoneShown) {
    C_UISystem& system = AddSystem(a);
    system.PreviousWindow();
    EXPECT_TRUE(system.WindowHistory.empty());
    // With the history empty there is no window to open, so the current window is cleared and does
    // not keep pointing at the hidden A.
    EXPECT_EQ(system.currentWindow.Get(), nullptr);
    EXPECT_FALSE(a->gameObject().activeSelf());

    // The capture starts only now, so the message has to come from the second call, made with an
    // empty history.
    pw::LogCapture capture;
    system.PreviousWindow();
    EXPECT_TRUE(capture.Contains("Can't Go Back From this window")) << "an empty history has nowhere to go";
}

TEST_F(C_UISystemTest, AWindowThatForbidsBackKeepsEverythingAsItIs) {
    C_UISystem& system = AddSystem(a);
    // The flag belongs to the window being left. A allows going back, but B is current when
    // PreviousWindow is called.
    b->canGoBackFrom = false;
    system.SwitchWindows("B");
    log.clear();
    pw::LogCapture capture;
    system.PreviousWindow();
    EXPECT_TRUE(capture.Contains("Can't Go Back From this window"));
    EXPECT_EQ(system.WindowHistory, (History{"A", "B"}));
    EXPECT_EQ(system.currentWindow.Get(), b);
    // Going back is refused before any window is touched, so not even a close event is logged.
    EXPECT_TRUE(log.empty());
}

TEST_F(C_UISystemTest, TheBackKeyGoesBackOncePerPress) {
    C_UISystem& system = AddSystem(a);
    system.SwitchWindows("B");
    system.SwitchWindows("C");
    // One press is followed by three frames. With A, B, C in the history, handling the press twice
    // would leave only A.
    pw::Input::PushKey(pw::Key::Back);
    Frames(1);
    // Ends the input frame, so the press no longer counts as new in the two frames that follow.
    pw::Input::EndFrame();
    Frames(2);
    EXPECT_EQ(system.WindowHistory, (History{"A", "B"}));
    EXPECT_EQ(system.currentWindow.Get(), b);
}

TEST_F(C_UISystemTest, AdditionalWindowsStayOutOfTheHistory) {
    C_UISystem& system = AddSystem(a);
    system.OpenAdditionalWindow("B");
    EXPECT_TRUE(b->gameObject().activeSelf());
    EXPECT_EQ(system.WindowHistory, History{"A"});
    // An additional window lies over the current one without replacing it, so A stays current and
    // the history does not grow.
    EXPECT_EQ(system.currentWindow.Get(), a);
    system.CloseAdditionalWindow(*b);
    EXPECT_FALSE(b->gameObject().activeSelf());

    system.OpenAdditionalWindow(*b);
    // Only A is in the history, so going back closes A and leaves none current. B, opened on the
    // side, has to be closed by its own call.
    system.PreviousWindow();
    EXPECT_FALSE(a->gameObject().activeSelf());
    EXPECT_TRUE(b->gameObject().activeSelf()) << "going back does not touch an additional window";
}

TEST_F(C_UISystemTest, UnknownTypeNamesAreReportedAndChangeNothing) {
    C_UISystem& system = AddSystem(a);
    pw::LogCapture capture;
    // The lookup fails before the current window is closed. Otherwise a wrong name would leave the
    // player with no window at all.
    system.SwitchWindows("Inventory_Items");
    system.OpenAdditionalWindow("Nope");
    EXPECT_TRUE(capture.ContainsError("no window of type \"Inventory_Items\""));
    EXPECT_EQ(system.WindowHistory, History{"A"});
    EXPECT_EQ(system.currentWindow.Get(), a);
    EXPECT_TRUE(log.empty());
}

TEST_F(C_UISystemTest, ASecondWindowOfOneTypeIsReportedAndTheFirstKept) {
    // Must come before AddSystem, which fills the map. The object is still called Window_C, so the
    // error message can tell which window is the duplicate.
    c->type = "A";
    pw::LogCapture capture;
    C_UISystem& system = AddSystem(a);
    EXPECT_TRUE(capture.ContainsError("a second window of type \"A\" (Window_C)"));
    EXPECT_EQ(system.Windows.at("A").Get(), a);
}

TEST_F(C_UISystemTest, ASecondSystemRemovesItselfUntilTheFirstIsGone) {
    C_UISystem& first = AddSystem(a);
    pw::LogCapture capture;
    GameObject& second = GameObject::Create("UISystem2");
    second.AddComponent<C_UISystem>();
    EXPECT_TRUE(capture.ContainsError("UISystem already exists as singleton"));
    // Destroyed while the component is being added, with no frame in between, and the first system
    // stays the instance.
    EXPECT_TRUE(second.IsDestroyed());
    EXPECT_EQ(C_UISystem::instance.Get(), &first);

    // Once the first system is gone, its place counts as free and the next one becomes the
    // instance instead of removing itself.
    GameObject::Destroy(&first.gameObject());
    GameObject& third = GameObject::Create("UISystem3");
    C_UISystem& replacement = third.AddComponent<C_UISystem>();
    EXPECT_EQ(C_UISystem::instance.Get(), &replacement);
}
