/*
 * Pins down the order in which the engine calls component hooks, and when destroys and scene loads
 * take effect. Recorders append each hook they receive to one shared list, which the tests compare
 * with the expected sequence. Destroying an object makes handles to it read as null at once, but
 * its hooks run at the end of the frame; a requested scene load waits for that point too. Most
 * checks therefore look once before and once after running a frame.
 */
#include <string>
#include <vector>

#include "platform/runtime/DataError.h"
#include "platform/runtime/Debug.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/SceneManager.h"
#include "platform/runtime/TaskScheduler.h"
#include "support/RuntimeTest.h"

using namespace pw;

namespace {

// Shared by the recorders of all tests here; a test empties it between phases so that each
// comparison covers one phase.
std::vector<std::string> calls;

class Recorder final : public ComponentOf<Recorder> {
public:
    std::string id = "r";
    void Awake() override { calls.push_back(id + ".Awake"); }
    void OnEnable() override { calls.push_back(id + ".OnEnable"); }
    void OnDisable() override { calls.push_back(id + ".OnDisable"); }
    void Start() override { calls.push_back(id + ".Start"); }
    void Update() override {
        calls.push_back(id + ".Update");
        // Starts the task once per recorder; without the flag each further frame would add
        // another.
        if (!delayedStarted) {
            delayedStarted = true;
            StartCoroutine(Ticker());
        }
    }
    void LateUpdate() override { calls.push_back(id + ".LateUpdate"); }
    void OnDestroy() override { calls.push_back(id + ".OnDestroy"); }
    void OnApplicationFocus(bool focus) override { calls.push_back(id + ".Focus" + (focus ? "True" : "False")); }

    // The part before co_await runs in the frame that starts the task, ahead of LateUpdate; the
    // rest waits for a later frame.
    Task Ticker() {
        calls.push_back(id + ".TaskFirstStep");
        co_await NextFrame{};
        calls.push_back(id + ".TaskResumed");
    }
    bool delayedStarted = false;
};

class Thrower final : public ComponentOf<Thrower> {
public:
    void Update() override { throw DataError("bad index 7 in list 'mods'"); }
};

} // namespace

class LifecycleTest : public RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        // Entries left by an earlier test would otherwise show up in the first comparison.
        calls.clear();
    }
};

TEST_F(LifecycleTest, FrameOrderIsUpdateLateUpdateTasksThenDestroys) {
    GameObject& go = GameObject::Create("A");
    auto& r = go.AddComponent<Recorder>();
    EXPECT_EQ(calls, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    calls.clear();

    Frames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"r.Start", "r.Update", "r.TaskFirstStep", "r.LateUpdate"}));
    calls.clear();

    GameObject::Destroy(&go);
    EXPECT_TRUE(Ref<Recorder>(&r) == nullptr) << "a destroyed object reads as null at once";
    EXPECT_TRUE(calls.empty()) << "hooks wait for the frame end";
    Frames(1);
    // The object was destroyed before this frame, so it neither updates nor resumes its task.
    EXPECT_EQ(calls, (std::vector<std::string>{"r.OnDisable", "r.OnDestroy"}));
    // The task was still waiting for its next frame; it must go with its owner.
    EXPECT_EQ(TaskScheduler::Instance().RunningTaskCount(), 0u);
}

TEST_F(LifecycleTest, InactiveObjectsWakeOnFirstActivationAndToggleEnable) {
    GameObject& parent = GameObject::Create("Parent");
    parent.SetActive(false);
    GameObject& child = GameObject::Create("Child", &parent.transform());
    child.AddComponent<Recorder>().id = "c";
    EXPECT_TRUE(calls.empty());
    // id is set after AddComponent, so its own Awake would have said "r": nothing ran yet.
    parent.SetActive(true);
    parent.SetActive(false);
    parent.SetActive(true);
    // Awake appears once, at the first activation, while OnEnable and OnDisable follow each switch
    // of the parent.
    EXPECT_EQ(calls, (std::vector<std::string>{"c.Awake", "c.OnEnable", "c.OnDisable", "c.OnEnable"}));
    calls.clear();
    Engine::Instance().SetFocus(false);
    EXPECT_EQ(calls, (std::vector<std::string>{"c.FocusFalse"}));
}

TEST_F(LifecycleTest, DataErrorInUpdateIsLoggedAndTheFrameGoesOn) {
    // The thrower is made first, and the recorder's Update must still run in the same frame.
    GameObject::Create("Bad").AddComponent<Thrower>();
    GameObject::Create("Good").AddComponent<Recorder>();
    LogCapture log;
    Frames(1);
    EXPECT_TRUE(log.ContainsError("Update: bad index 7 in list 'mods'"));
    EXPECT_NE(std::find(calls.begin(), calls.end(), "r.Update"), calls.end());
}

TEST_F(LifecycleTest, DestroyingAComponentKeepsItsObject) {
    GameObject& go = GameObject::Create("A");
    auto& r = go.AddComponent<Recorder>();
    Ref<Recorder> handle(&r);
    GameObject::Destroy(&r);
    EXPECT_FALSE(handle);
    // The handle and the lookup lose the component at once; the object's component list is checked
    // only after the frame has finished.
    EXPECT_EQ(go.GetComponent<Recorder>(), nullptr);
    Frames(1);
    EXPECT_TRUE(go.Components().empty());
    EXPECT_FALSE(go.IsDestroyed());
}

TEST_F(LifecycleTest, SceneChangeHappensAtFrameEndAndSurvivorsLiveOn) {
    int built = 0;
    SceneManager::RegisterScene(0, "Home", [&](Scene&) {
        ++built;
        GameObject::Create("HomeThing").AddComponent<Recorder>().id = "home";
    });
    SceneManager::RegisterScene(1, "Shop", [&](Scene&) { GameObject::Create("ShopThing"); });
    SceneManager::LoadSceneNow(0);
    GameObject& keeper = GameObject::Create("Keeper");
    keeper.MarkDontDestroyOnLoad();
    // A Ref and not a plain pointer, since it is asked again after the scene that held the object
    // is gone.
    Ref<GameObject> homeThing(SceneManager::ActiveScene().Find("HomeThing"));
    ASSERT_TRUE(homeThing);

    SceneManager::LoadScene(1);
    EXPECT_TRUE(homeThing) << "the load waits for the frame end";
    Frames(1);
    EXPECT_FALSE(homeThing);
    EXPECT_EQ(SceneManager::ActiveScene().buildIndex(), 1);
    EXPECT_NE(SceneManager::ActiveScene().Find("ShopThing"), nullptr);
    EXPECT_TRUE(keeper.IsDontDestroyOnLoad());
    EXPECT_FALSE(keeper.IsDestroyed());
    // Home was built by the first load alone; going to Shop must not build it again.
    EXPECT_EQ(built, 1);
}

TEST_F(LifecycleTest, LoadingAnUnknownSceneIsReported) {
    LogCapture log;
    SceneManager::LoadScene(42);
    EXPECT_TRUE(log.ContainsError("build index 42"));
    // The unknown index is turned down at the call itself, so no load is left waiting for the
    // frame end.
    EXPECT_FALSE(SceneManager::HasPendingLoad());
}

TEST_F(LifecycleTest, AComponentDestroyedAsItsScreenGoesIsFreedSafely) {
    SceneManager::RegisterScene(0, "Home", [](Scene&) { GameObject::Create("Thing").AddComponent<Recorder>(); });
    SceneManager::LoadSceneNow(0);
    auto* thing = SceneManager::ActiveScene().Find("Thing");
    ASSERT_NE(thing, nullptr);
    // Leaves a destroy pending while the scene is replaced by a new build of itself, so two
    // clean-up paths meet on one component.
    GameObject::Destroy(thing->GetComponent<Recorder>());
    SceneManager::LoadScene(0);
    Frames(1);  // the screen switch frees the object before the pending destroy is flushed
    // The same overlap on the newly built Thing, now with an engine reset in place of the scene
    // switch.
    GameObject::Destroy(SceneManager::ActiveScene().Find("Thing")->GetComponent<Recorder>());
    Engine::Instance().Reset();
    // Two Things were built, so exactly two entries are due: a third would mean a component was
    // torn down twice, a missing one that its hook was skipped.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "r.OnDestroy"), 2);
}
