/*
 * Checks that an event button follows a daily window by the time a local service reports. A test
 * sets the served time, creates the timer, then steps frames until the label no longer shows the
 * checking text. The served time is shared with the server's reply callback, so it has to be set
 * before the check that should read it.
 */
#include "time/DailyEventTimer.h"

#include <atomic>
#include <optional>
#include <string>

#include "platform/net/LocalTimeServer.h"
#include "platform/runtime/Debug.h"
#include "time/TimeTestSupport.h"

using namespace pw;

// The time service answers with a time of day the test sets; the window is 18:00:00-20:00:00.
class DailyEventTimerTest : public TimeTest {
protected:
    void SetUp() override {
        TimeTest::SetUp();
        ASSERT_TRUE(server.Start());
        // StartClock leaves the clock synced to the device time; its address is pointed at the
        // test's server afterwards.
        StartClock()._url = server.Url();
        GameObject& view = GameObject::Create("DailyEvent");
        button = &view.AddComponent<Button>();
        label = &view.AddComponent<Text>();
    }

    void ServeTime(int h, int m, int s) { serverNow = Utc(2024, 3, 1, h, m, s).time_since_epoch().count(); }

    DailyEventTimer& CreateTimer(std::string start = "18:00:00", std::string end = "20:00:00") {
        auto& timer = GameObject::Create("Timer").AddComponent<DailyEventTimer>();
        // The fields are filled after AddComponent but before the next frame, so the timer must
        // not read them while it is being added.
        timer.timerButton = Ref<Button>(button);
        timer.timeLabel = Ref<Text>(label);
        timer.StartTime = std::move(start);
        timer.EndTime = std::move(end);
        return timer;
    }

    // Frames of 1/60 s until the label shows something other than the check.
    bool Checked() {
        // The label starts empty, which would already pass for an answer. One frame lets the timer
        // put up its checking text first.
        Frames(1);
        return FramesUntil([this] { return label->text != "Checking the time"; }, kFrame);
    }

    std::atomic<SysTime::rep> serverNow{0};
    // Declared after serverNow, so it is destroyed first and its callback never reads a dead
    // value.
    LocalTimeServer server{[this] { return SysTime(SysTime::duration(serverNow.load())); }};
    Button* button = nullptr;
    Text* label = nullptr;
};

TEST_F(DailyEventTimerTest, TheButtonWorksOnlyInsideTheWindow) {
    struct Case {
        int h, m, s;
        const char* text;
        bool interactable;
    };
    // The label drops to the next lower second as soon as counting begins: at 17:59:00 there are
    // 60 s left and it reads 00:00:59. The 18:00:00 case shows that the start belongs to the
    // window.
    const Case cases[] = {
        {17, 59, 0, "Starting Soon : 00:00:59", false},
        {19, 0, 0, "Event Started! Time Remaining : 00:59:59", true},
        {18, 0, 0, "Event Started! Time Remaining : 01:59:59", true},
        {21, 0, 0, "Event is over, comeback tomorrow", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ServeTime(c.h, c.m, c.s);
        // Starts from the opposite state, so a timer that never touches the button fails the case.
        button->interactable = !c.interactable;
        DailyEventTimer& timer = CreateTimer();
        ASSERT_TRUE(Checked());
        EXPECT_EQ(label->text, c.text);
        EXPECT_EQ(button->interactable, c.interactable);
        EXPECT_EQ(timer.currentTime, TimeSpan(0, c.h, c.m, c.s));
        GameObject::Destroy(&timer.gameObject());
        // Destruction takes effect with the frame; without it the old timer could still write to
        // the label shared with the next case.
        Frames(1);
    }
}

TEST_F(DailyEventTimerTest, ACountdownThatRunsOutAsksTheTimeServiceAgain) {
    ServeTime(17, 59, 59);
    DailyEventTimer& timer = CreateTimer();
    ASSERT_TRUE(Checked());
    EXPECT_EQ(label->text, "Starting Soon : 00:00:00");
    EXPECT_TRUE(timer.countIsReady);

    LogCapture log;
    // Set before the countdown ends, because the check at its end reads this value. From 18:00:01
    // there are 01:59:59 left, shown one second lower.
    ServeTime(18, 0, 1);
    Frames(58);  // 59 frames of a second's countdown
    EXPECT_EQ(label->text, "Starting Soon : 00:00:00");
    // The sixtieth frame completes the second, and the label returns to the checking text until
    // the service answers.
    Frames(1);
    EXPECT_TRUE(log.Contains("==> Validating time to make sure no speed hack!"));
    EXPECT_EQ(label->text, "Checking the time");
    ASSERT_TRUE(Checked());
    EXPECT_EQ(label->text, "Event Started! Time Remaining : 01:59:58") << "from the fresh reading";
    EXPECT_TRUE(button->interactable);
    EXPECT_TRUE(log.Contains("==> Time check complete!"));
}

TEST_F(DailyEventTimerTest, AFailedCheckKeepsTheTimeOfTheLastSync) {
    // Stopped before the timer exists, so its first request already fails and raises the alert.
    server.Stop();
    DailyEventTimer& timer = CreateTimer();
    ASSERT_TRUE(FramesUntil([&] { return timer.timerSet || timer.countIsReady; }, kFrame));
    EXPECT_EQ(timer.currentTime, TimeSpan(0, 10, 0, 0)) << "the device clock's sync at start";
    EXPECT_TRUE(NativeDialogs::HasAlert());
}

TEST_F(DailyEventTimerTest, AWindowThatIsNoTimeOfDayIsReportedAndStaysClosed) {
    LogCapture log;
    // The start lacks its seconds. Such a window is rejected before a time check begins, and the
    // button is disabled.
    CreateTimer("18:00", "20:00:00");
    Frames(5);
    EXPECT_TRUE(log.ContainsError("DailyEventTimer: StartTime '18:00' is not a time of day"));
    EXPECT_FALSE(log.Contains("==> Checking the time"));
    EXPECT_FALSE(button->interactable);
}
