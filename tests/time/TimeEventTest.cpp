/*
 * Checks an event armed with a duration or with a date, where a date is a day of the year plus a
 * time held in a TimeSpan. With a synced clock, arming fires at once, starts a countdown, or
 * leaves the date for a later check; without one it waits for the next sync. The countdown runs on
 * frame time, but the clock has the last word on whether the event is due. Tests therefore set the
 * clock, arm the event and then step frames, counting callbacks as they go.
 */
#include "time/TimeEvent.h"

#include <vector>

#include "platform/runtime/Debug.h"
#include "platform/ui/Text.h"
#include "time/HeldTimeServer.h"
#include "time/TimeTestSupport.h"

using namespace pw;

// A countdown on its own object with a label, counting how often each callback list ran and which
// date the set-up callback saw.
class TimeEventTest : public TimeTest {
protected:
    void SetUp() override {
        TimeTest::SetUp();
        GameObject& object = GameObject::Create("Countdown");
        label = &object.AddComponent<Text>();
        event = &object.AddComponent<TimeEvent>();
        event->Text_timeRemaining = Ref<Text>(label);
        event->eventCallbacks.AddListener([this] { ++fired; });
        // Reads startTime inside the callback, so the recorded dates also prove that the field is
        // set before the callback runs.
        event->callback_eventSetupComplete.AddListener([this] { setupDates.push_back(event->startTime); });
    }

    // The clock at a given day and second of a year of 366 days (2024) or 365 (2023); the last frame
    // took no time, so a countdown started now counts from exactly this moment.
    TimeManager& ClockAt(int day, double seconds) {
        TimeManager& clock = StartClock();
        // Comes after StartClock, whose sync with the device time would otherwise overwrite the
        // chosen moment.
        clock.SetTime(day, seconds);
        return clock;
    }

    // Asks the task handle, so it is false alike for a countdown that never started, was stopped
    // or has finished.
    bool Counting() const { return event->task_UpdateRemainingTime_Offline.IsRunning(); }

    Text* label = nullptr;
    TimeEvent* event = nullptr;
    int fired = 0;
    std::vector<TimeSpan> setupDates;
};

TEST_F(TimeEventTest, ADurationCountsDownOnFrameTimeAndFiresOnce) {
    ClockAt(10, 12 * 3600);
    event->SetupEvent_waitTime(90);
    EXPECT_EQ(event->startTime, TimeSpan(10, 12, 1, 30));
    EXPECT_EQ(setupDates, std::vector<TimeSpan>{TimeSpan(10, 12, 1, 30)});
    EXPECT_TRUE(event->eventSetupCompleted);
    EXPECT_TRUE(Counting());

    // Steps of 0.125 s are exact in binary, so the sums carry no rounding error: 10 frames make
    // 1.25 s and leave 88.75 s, shown as 00:01:28.
    Frames(10, 0.125f);
    EXPECT_EQ(label->text, "00:01:28");
    Frames(710, 0.125f);  // 90 s in all
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(label->text, "00:00:00");
    Frames(5, 0.125f);    // the countdown lets half a second pass beyond the date
    EXPECT_EQ(fired, 1);
    EXPECT_TRUE(event->eventStartCalled);
    EXPECT_FALSE(Counting());
    EXPECT_EQ(label->text, "") << "the label is emptied when the event starts";

    LogCapture log;
    // Both checks find the event due and log its start again, which gives the count of two, but
    // the callbacks stay at one run.
    event->CheckTime_Public();
    event->TryCheckingTime();
    Frames(10, 1.0f);
    EXPECT_EQ(fired, 1) << "checking a started event again does not run its callbacks again";
    EXPECT_EQ(log.Count("Timed Event Start"), 2);
    EXPECT_EQ(setupDates.size(), 1u);
}

TEST_F(TimeEventTest, TheDueCheckKnowsDatesThatWrappedIntoTheNextYear) {
    struct Case {
        int day;
        TimeSpan date;
        bool fires;
        bool counts;
    };
    // The clock stands at 10:00:00 on the given day. Day 100 at 10:00:01 is one second ahead and
    // counts down. On day 364, day 2 is numerically earlier but means next year, so it neither
    // fires nor starts a countdown.
    const Case cases[] = {
        {100, TimeSpan(99, 10, 0, 0), true, false},
        {100, TimeSpan(100, 10, 0, 1), false, true},
        {364, TimeSpan(364, 8, 0, 0), true, false},  // late in the year, a date of this year
        {364, TimeSpan(2, 10, 0, 0), false, false},  // late in the year, a date of the next year
    };
    deviceNow = Utc(2023, 6, 1, 0, 0, 0);
    TimeManager& clock = StartClock();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "day " << c.day << ", date " << c.date.TotalDays());
        // The second case leaves a countdown running, which would otherwise carry over into the
        // third.
        event->StopUpdatingTimeOffline();
        fired = 0;
        clock.SetTime(c.day, 10 * 3600);
        event->SetupEvent_Date(c.date);
        EXPECT_EQ(fired, c.fires ? 1 : 0);
        EXPECT_EQ(Counting(), c.counts);
        EXPECT_EQ(event->startTime, c.date);
    }
}

TEST_F(TimeEventTest, ADurationPastTheYearsEndWrapsLikeTheClock) {
    deviceNow = Utc(2023, 6, 1, 0, 0, 0);
    TimeManager& clock = ClockAt(364, 10 * 3600);
    // Day 364 plus two days is day 366, and taking off 364 gives day 2 at the same time of day.
    event->SetupEvent_waitTime(2 * 86400);
    EXPECT_EQ(event->startTime, TimeSpan(2, 10, 0, 0)) << "wrapped by 364 days";
    EXPECT_EQ(fired, 0);
    EXPECT_FALSE(Counting());

    // Half a second before midnight, so a single one-second frame rolls the clock from day 364 to
    // day 1. Day 2 then lies ahead within the same year, and the check starts the countdown it
    // held back before.
    clock._localTimer_seconds = 86399.5;
    Frames(1, 1.0f);
    ASSERT_EQ(clock._localTimer_day, 1);
    event->TryCheckingTime();
    EXPECT_EQ(fired, 0);
    EXPECT_TRUE(Counting());
    EXPECT_EQ(event->startTime, TimeSpan(2, 10, 0, 0));
}

TEST_F(TimeEventTest, AStoredDateTooFarAheadIsReplacedByTheMomentAndFires) {
    ClockAt(10, 12 * 3600);
    // Day 210 is 200 days ahead of day 10. The set-up callback runs twice, first with the stored
    // date and then with the present moment that replaces it, and the event fires at once.
    event->SetupEvent_Date(TimeSpan(210, 12, 0, 0));
    EXPECT_EQ(setupDates, (std::vector<TimeSpan>{TimeSpan(210, 12, 0, 0), TimeSpan(10, 12, 0, 0)}));
    EXPECT_EQ(event->startTime, TimeSpan(10, 12, 0, 0));
    EXPECT_EQ(event->waitTime_inSeconds, 0);
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(Counting());
}

TEST_F(TimeEventTest, ArmingWhileUnsyncedWaitsForTheNextSync) {
    event->SetupEvent_waitTime(90);  // no clock at all yet
    EXPECT_TRUE(setupDates.empty());
    TimeManager& clock = StartClock();
    // 1 March 2024 is day 61 (31 + 29 + 1), and 90 s after 10:00:00 is 10:01:30.
    EXPECT_EQ(setupDates, std::vector<TimeSpan>{TimeSpan(61, 10, 1, 30)}) << "the clock's first sync arms it";

    event->StopUpdatingTimeOffline();
    setupDates.clear();
    // Clearing the flag by hand makes the clock count as unsynced although it keeps running;
    // neither frames nor an explicit check may arm the event now.
    clock.reachedPageSuccess = false;
    event->SetupEvent_waitTime(90);
    Frames(10, 1.0f);
    event->TryCheckingTime();
    EXPECT_TRUE(setupDates.empty());
    EXPECT_FALSE(event->eventSetupCompleted);
    EXPECT_FALSE(Counting());
    EXPECT_EQ(fired, 0);

    // An hour later than the first sync, so a wait counted from the arming call would give a
    // different date from the expected 11:01:30.
    deviceNow = Utc(2024, 3, 1, 11, 0, 0);
    clock.TryToGetTime();
    EXPECT_EQ(setupDates, std::vector<TimeSpan>{TimeSpan(61, 11, 1, 30)}) << "counted from the sync";
    EXPECT_TRUE(Counting());
}

TEST_F(TimeEventTest, ADateThatPassesWhileTheClockIsUnsyncedFiresWithTheNextSync) {
    // The held reply says 10:00:30. The event is armed at 10:00:00 for 10:00:05, so the date has
    // passed by the time the reply gets through.
    HeldTimeServer service(Utc(2024, 3, 1, 10, 0, 30));
    ASSERT_TRUE(service.Start());
    TimeManager& clock = StartClock();
    clock._url = service.Url();
    event->SetupEvent_waitTime(5);

    const TaskHandle request = clock.StartCoroutine(clock.getTime());
    // Eight seconds outlast the five-second wait and its extra half second. The finished countdown
    // must leave the event armed for the sync to fire.
    Frames(8, 1.0f);  // the countdown runs out on frame time while the request is under way
    ASSERT_TRUE(request.IsRunning());
    EXPECT_FALSE(Counting());
    EXPECT_EQ(fired, 0) << "an unsynced clock lets nothing fire";

    service.Release();
    ASSERT_TRUE(FramesUntil([&] { return !request.IsRunning(); }));
    ASSERT_TRUE(clock.reachedWebSuccess());
    EXPECT_EQ(fired, 1);
}

TEST_F(TimeEventTest, ACountdownWhoseObjectWasHiddenGoesOnWhenShown) {
    struct Case {
        int hiddenSeconds;
        bool fires;
    };
    TimeManager& clock = StartClock();
    // Hidden for 10 s, the 5 s wait is over and showing the object fires it; hidden for 2 s, the
    // rest is counted down. The clock sits on another object and keeps running meanwhile.
    for (const Case c : {Case{10, true}, Case{2, false}}) {
        SCOPED_TRACE(c.hiddenSeconds);
        clock.SetTime(10, 12 * 3600);
        fired = 0;
        event->SetupEvent_waitTime(5);
        event->gameObject().SetActive(false);  // its countdown ends with the object
        Frames(c.hiddenSeconds, 1.0f);
        event->gameObject().SetActive(true);
        EXPECT_EQ(fired, c.fires ? 1 : 0);
        EXPECT_EQ(Counting(), !c.fires) << "a date still ahead is counted down again";
        event->StopUpdatingTimeOffline();
    }
}

TEST_F(TimeEventTest, TheLabelIsWrittenAtWholeSecondBoundariesOnly) {
    ClockAt(10, 12 * 3600);
    // 3725.4 s is 01:02:05.4. The label stays empty until the remainder drops below 3725 s, and
    // then shows 01:02:04.
    event->SetupEvent_Date(TimeSpan(10, 12, 0, 0) + TimeSpan::FromSeconds(3725.4));
    ASSERT_TRUE(Counting());
    EXPECT_EQ(label->text, "");
    Frames(1, 0.25f);  // 3725.15 left
    EXPECT_EQ(label->text, "");
    Frames(1, 0.25f);  // 3724.9 left
    EXPECT_EQ(label->text, "01:02:04");
    Frames(3, 0.25f);  // 3724.15 left
    EXPECT_EQ(label->text, "01:02:04");
    Frames(1, 0.25f);  // 3723.9 left
    EXPECT_EQ(label->text, "01:02:03");
}

TEST_F(TimeEventTest, ACallbackThatReArmsKeepsItsNewDate) {
    ClockAt(10, 12 * 3600);
    // Runs after the counting listener and re-arms from inside the firing. Marking the event as
    // started after its callbacks would wipe out the new date's state.
    event->eventCallbacks.AddListener([this] { event->SetupEvent_waitTime(60); });
    event->SetupEvent_waitTime(0);
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(event->eventStartCalled) << "re-armed for the next date";
    EXPECT_EQ(event->startTime, TimeSpan(10, 12, 1, 0));
    EXPECT_TRUE(Counting());
    // Enough for the 60 s wait and its half second. The second firing re-arms again, so the count
    // stops at two.
    Frames(62, 1.0f);
    EXPECT_EQ(fired, 2);
}

TEST_F(TimeEventTest, ACountdownThatEndsBeforeTheClockSaysSoCountsOnInsteadOfStalling) {
    TimeManager& clock = ClockAt(10, 12 * 3600);
    event->SetupEvent_waitTime(10);
    Frames(5, 1.0f);
    // The date is 12:00:10 and the clock goes back to 11:58:20. Six frames later the old countdown
    // has ended, but the clock reads 11:58:26, so 104 s remain and are counted afresh; the 106
    // frames below cover them.
    clock.SetTime(10, 12 * 3600 - 100);  // a sync set the clock back meanwhile
    Frames(6, 1.0f);
    EXPECT_EQ(fired, 0);
    EXPECT_TRUE(Counting()) << "a fresh countdown to the same date";
    Frames(106, 1.0f);
    EXPECT_EQ(fired, 1);
}

TEST_F(TimeEventTest, StoppingTheCountdownForgetsItsTask) {
    ClockAt(10, 12 * 3600);
    event->SetupEvent_waitTime(30);
    ASSERT_TRUE(Counting());
    event->StopUpdatingTimeOffline();
    EXPECT_FALSE(Counting());
    // The date passes after 30 of these frames. The clock knows it, but somebody has to ask, which
    // the explicit check then does.
    Frames(40, 1.0f);
    EXPECT_EQ(fired, 0) << "nothing fires without a countdown or a check";
    event->TryCheckingTime();
    EXPECT_EQ(fired, 1);
}

TEST_F(TimeEventTest, ADateWithItsOwnCallbackReplacesTheCallbacks) {
    ClockAt(10, 12 * 3600);
    event->SetupEvent_waitTime(0);
    ASSERT_EQ(fired, 1);
    int own = 0;
    // 11:00 is already past at 12:00, so the new callback runs at once.
    event->SetupEvent_Date([&own] { ++own; }, TimeSpan(10, 11, 0, 0));
    EXPECT_EQ(own, 1);
    EXPECT_EQ(fired, 1) << "the old callbacks are gone";
    EXPECT_EQ(setupDates.size(), 1u) << "a stored date is not reported as newly set";

    event->SetupEvent_waitTime([&own] { own += 10; }, 0);
    // 1 + 10: the duration form also replaces the earlier callback, which would otherwise have
    // made it 12. The set-up listener survives both replacements, as the second recorded date
    // shows.
    EXPECT_EQ(own, 11);
    EXPECT_EQ(setupDates.size(), 2u);
}
