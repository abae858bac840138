/*
 * Drives coroutines and delayed calls frame by frame and checks on which frame each one continues.
 * A component's coroutines append a number to a shared list at each stage, so the list shows both
 * how far a task got and in what order nested tasks ran. The frames last 1/60 s, which turns waits
 * in seconds into exact frame counts. Tasks belong to the component that started them and end with
 * it.
 */
#include <vector>

#include "platform/runtime/GameObject.h"
#include "platform/runtime/TaskScheduler.h"
#include "platform/runtime/Time.h"
#include "support/RuntimeTest.h"

using namespace pw;

namespace {

class Owner final : public ComponentOf<Owner> {
public:
    std::vector<int> steps;
    int fired = 0;

    Task Steps() {
        steps.push_back(1);
        co_await NextFrame{};
        steps.push_back(2);
        co_await WaitForSeconds{0.5};
        steps.push_back(3);
        // The condition reads a member through this, so the component has to be alive whenever the
        // scheduler tests it.
        co_await WaitUntil{[this] { return go; }};
        steps.push_back(4);
    }

    Task Child() {
        steps.push_back(10);
        co_await NextFrame{};
        steps.push_back(11);
    }
    // With Child awaited, the numbers come out as 0, 10, 11, 99: the parent stays suspended across
    // the child's own frame wait.
    Task Parent() {
        steps.push_back(0);
        co_await Child();
        steps.push_back(99);
    }
    Task Immediate() {
        steps.push_back(5);
        co_return;
    }
    Task ParentOfImmediate() {
        co_await Immediate();
        steps.push_back(6);
    }

    void Fire() { ++fired; }
    bool go = false;
};

} // namespace

class TaskTest : public RuntimeTest {
protected:
    void SetUp() override {
        // The base fixture is set up before the first object is created.
        RuntimeTest::SetUp();
        ownerPtr = &GameObject::Create("Owner").AddComponent<Owner>();
    }
    Owner* ownerPtr = nullptr;
};

TEST_F(TaskTest, AwaitablesResumeOnTheirFrames) {
    Owner& owner = *ownerPtr;
    auto handle = owner.StartCoroutine(owner.Steps());
    EXPECT_EQ(owner.steps, std::vector<int>{1}) << "the first step runs at once";
    Frames(1);
    EXPECT_EQ(owner.steps, (std::vector<int>{1, 2}));
    Frames(29);  // 29/60 s < 0.5 s
    EXPECT_EQ(owner.steps.size(), 2u);
    // This is the 30th frame since the wait began, and 30/60 s reaches the 0.5 s.
    Frames(1);
    EXPECT_EQ(owner.steps, (std::vector<int>{1, 2, 3}));
    Frames(5);
    EXPECT_EQ(owner.steps.size(), 3u);
    owner.go = true;
    Frames(1);
    EXPECT_EQ(owner.steps, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_FALSE(handle.IsRunning());
}

TEST_F(TaskTest, ScaledWaitsStandStillWhilePaused) {
    Owner& owner = *ownerPtr;
    owner.StartCoroutine(owner.Steps());
    Frames(1);
    Time::SetTimeScale(0.0f);
    // Two seconds' worth of frames pass, four times the wait, yet at time scale 0 none of it
    // counts.
    Frames(120);
    EXPECT_EQ(owner.steps.size(), 2u);
    Time::SetTimeScale(1.0f);
    // The wait needs 30 frames at normal scale, so 31 leave one to spare.
    Frames(31);
    EXPECT_EQ(owner.steps.size(), 3u);
}

TEST_F(TaskTest, AwaitedTaskRunsToItsEndFirst) {
    Owner& owner = *ownerPtr;
    owner.StartCoroutine(owner.Parent());
    EXPECT_EQ(owner.steps, (std::vector<int>{0, 10}));
    Frames(3);
    EXPECT_EQ(owner.steps, (std::vector<int>{0, 10, 11, 99}));
    owner.steps.clear();
    owner.StartCoroutine(owner.ParentOfImmediate());
    EXPECT_EQ(owner.steps, (std::vector<int>{5, 6})) << "a child that ends at once does not cost a frame";
}

TEST_F(TaskTest, TasksEndByHandleByStopAllAndWithTheirObject) {
    struct Case {
        const char* what;
        // The lambdas capture nothing, so they convert to plain function pointers.
        void (*stop)(Owner&, TaskHandle&);
    };
    const Case cases[] = {
        {"handle", [](Owner&, TaskHandle& h) { h.Stop(); }},
        {"stop all", [](Owner& o, TaskHandle&) { o.StopAllCoroutines(); }},
        {"deactivated", [](Owner& o, TaskHandle&) { o.gameObject().SetActive(false); }},
        {"destroyed", [](Owner& o, TaskHandle&) { GameObject::Destroy(&o.gameObject()); }},
    };
    for (const Case& c : cases) {
        Owner& o = GameObject::Create(c.what).AddComponent<Owner>();
        TaskHandle h = o.StartCoroutine(o.Steps());
        // The destroyed case leaves o dangling. Ref turns false once its object is gone, so the
        // steps are read through it and never through o after the frames have run.
        Ref<Owner> ref(&o);
        c.stop(o, h);
        Frames(60);
        if (ref) {
            EXPECT_EQ(ref->steps, std::vector<int>{1}) << c.what;
        }
        EXPECT_FALSE(h.IsRunning()) << c.what;
    }
    // The fixture's own owner started no task here, so a count above zero would mean that one of
    // the four cases left its task behind.
    EXPECT_EQ(TaskScheduler::Instance().RunningTaskCount(), 0u);
}

TEST_F(TaskTest, DelayedCallsFireOnceRepeatAndCancel) {
    Owner& owner = *ownerPtr;
    owner.Invoke("Fire", &Owner::Fire, 0.25);
    EXPECT_TRUE(owner.IsInvoking("Fire"));
    // 14/60 s is about 0.233 s, just short of the 0.25 s that the 15th frame reaches.
    Frames(14);
    EXPECT_EQ(owner.fired, 0);
    Frames(1);
    EXPECT_EQ(owner.fired, 1);
    EXPECT_FALSE(owner.IsInvoking("Fire"));

    owner.InvokeRepeating("Fire", &Owner::Fire, 0.0, 0.5);
    Frames(61);
    EXPECT_EQ(owner.fired, 4);  // at 0, 0.5, 1.0 s (plus the first one)
    owner.CancelInvoke("Fire");
    // Left running, the repeat would have fired at 1.5 s and every half second after that.
    Frames(120);
    EXPECT_EQ(owner.fired, 4);

    Owner& doomed = GameObject::Create("Doomed").AddComponent<Owner>();
    doomed.Invoke("Fire", &Owner::Fire, 0.1);
    // The same call on an active owner is the control: it fires, which shows that the delay really
    // ran out for the doomed one too.
    owner.Invoke("Fire", &Owner::Fire, 0.1);
    doomed.gameObject().SetActive(false);
    Frames(30);
    EXPECT_EQ(doomed.fired, 0) << "a delayed call re-checks its owner before firing";
    EXPECT_EQ(owner.fired, 5);
}
