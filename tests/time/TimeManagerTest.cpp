/*
 * Runs a TimeManager frame by frame against a device clock held at a fixed moment and small HTTP
 * servers on the loopback address, then checks its fields, log lines, toasts, alerts and UI
 * events. StartClock() gives each test a clock already synced from the device clock; tests of the
 * time service then set _url and run getTime() as a coroutine until its task ends. Toasts and sent
 * events are shared by the whole run, so a test that expects an exact list must clear them after
 * StartClock() and before its request.
 */
#include "time/TimeManager.h"

#include <optional>
#include <string>
#include <vector>

#include "platform/net/LocalTimeServer.h"
#include "platform/net/LoopbackHttpServer.h"
#include "platform/net/NetTestSupport.h"
#include "platform/net/PrintableText.h"
#include "platform/runtime/Debug.h"
#include "platform/runtime/UIEventBus.h"
#include "platform/storage/Settings.h"
#include "platform/ui/Text.h"
#include "time/TimeTestSupport.h"

using namespace pw;

namespace {

// Adds each comparison as 0 or 1, so an event sent twice counts twice. The count covers what was
// sent since the list was last cleared, including what StartClock() caused.
int CountSent(const std::string& name) {
    int n = 0;
    for (const auto& sent : UIEventBus::Sent()) n += sent == name;
    return n;
}

} // namespace

class TimeManagerTest : public TimeTest {
protected:
    // Runs one time-service request to its end.
    void Sync(TimeManager& clock) {
        // The frames here take no time, so a synced clock still shows exactly the seconds of the
        // reply when this returns. A failed ASSERT leaves only this helper, and the calling test
        // goes on.
        const TaskHandle request = clock.StartCoroutine(clock.getTime());
        ASSERT_TRUE(FramesUntil([&] { return !request.IsRunning(); })) << "no answer from " << clock._url;
    }

    // Replaces the server of an earlier call, so its address must be read again from the returned
    // server or from canned. The reply is captured by value because the handler outlives this
    // call. EXPECT is used since ASSERT cannot stand in a function that returns a value.
    LoopbackHttpServer& Canned(LoopbackHttpServer::Reply reply) {
        canned.emplace([reply](const LoopbackHttpServer::Request&) { return reply; });
        EXPECT_TRUE(canned->Start());
        return *canned;
    }

    // Kept in the fixture so that the server goes on answering after Canned() returns, until it is
    // replaced, reset or the test ends.
    std::optional<LoopbackHttpServer> canned;
};

TEST_F(TimeManagerTest, StartsFromTheDeviceClockInUtc) {
    // Must exist before StartClock(), whose frame writes the lines checked below.
    LogCapture log;
    TimeManager& clock = StartClock();

    EXPECT_EQ(TimeManager::sharedInstance.Get(), &clock);
    EXPECT_TRUE(clock.gameObject().IsDontDestroyOnLoad());
    EXPECT_TRUE(log.Contains("TimeManager.sharedInstance == null"));
    EXPECT_TRUE(clock.reachedWebSuccess());
    EXPECT_EQ(clock._currentDate, "3-1-2024");
    EXPECT_EQ(clock._currentTime, "10:0:0");
    // Month, day and year are joined without padding: 3, 1 and 2024 give 312024.
    EXPECT_EQ(clock.getCurrentDateNow(), 312024);
    EXPECT_EQ(clock.year, 2024);
    // Days count from 1 on 1 January: 31 for January, 29 for February and 1 for March make 61.
    EXPECT_EQ(clock._localTimer_day, 61);
    EXPECT_DOUBLE_EQ(clock._localTimer_seconds, 36000.0);
    // The day number goes in whole, not less one: 61 * 86400 + 36000 = 5306400 seconds.
    EXPECT_EQ(clock.getLocalTime(), 61 * 86400 + 36000);
    EXPECT_EQ(clock.getLocalTime_TimeSpan(), TimeSpan(61, 10, 0, 0));
    EXPECT_EQ(clock.daysInYear, 366);
    EXPECT_EQ(clock.monthContainsDays[2], 29);
    EXPECT_TRUE(log.Contains("current day: 1current month: 3current year: 2024"));
    EXPECT_EQ(NativeDialogs::Toasts(), std::vector<std::string>{"Time Sync Completed"});
    EXPECT_EQ(CountSent("TimeSyncCompleted"), 1);
    EXPECT_TRUE(log.Warnings().empty());
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(TimeManagerTest, ASecondClockRemovesItsOwnObject) {
    TimeManager& first = StartClock();
    // A Ref tests false once its object has been destroyed, so the object can be asked after
    // without touching a dangling reference.
    const Ref<GameObject> second(&GameObject::Create("TimeManager (2)"));
    second->AddComponent<TimeManager>();
    Frames(1, 0.0f);
    EXPECT_FALSE(second);
    EXPECT_EQ(TimeManager::sharedInstance.Get(), &first);
    EXPECT_EQ(CountSent("TimeSyncCompleted"), 1) << "only the first clock syncs";
}

TEST_F(TimeManagerTest, LeapYearsAndDaysBeforeEachMonth) {
    TimeManager& clock = StartClock();
    const std::pair<int, bool> years[] = {{2024, true}, {2023, false}, {2000, true}, {1900, false}, {2100, false}};
    for (const auto& [y, leap] : years) EXPECT_EQ(clock.CheckIfLeapYear(y), leap) << y;

    // Sets the length of February that GetDaysFromMonths() adds up, so it has to come first. The
    // sum covers the months before the given one: for month 3 that is 31 + 28 = 59, and for month
    // 12 it is 365 - 31 = 334.
    clock.ApplyLeapYearChanges(2023);
    EXPECT_EQ(clock.daysInYear, 365);
    EXPECT_EQ(clock.monthContainsDays[2], 28);
    EXPECT_EQ(clock.GetDaysFromMonths(0), 0);
    EXPECT_EQ(clock.GetDaysFromMonths(1), 0);
    EXPECT_EQ(clock.GetDaysFromMonths(3), 59);
    EXPECT_EQ(clock.GetDaysFromMonths(12), 334);
    EXPECT_EQ(clock.GetDaysFromMonths(40), 365) << "never reads past December";
    // Going from a common year back to a leap year must restore the 29th of February, which moves
    // the sum for March from 59 to 60.
    clock.ApplyLeapYearChanges(2024);
    EXPECT_EQ(clock.GetDaysFromMonths(3), 60);
    EXPECT_EQ(clock.GetDaysFromMonths(12), 335);
}

TEST_F(TimeManagerTest, MidnightDropsTheOvershootAndTheYearWrapsAfterItsSecondToLastDay) {
    // Has to be set before StartClock(), which takes the year, and with it the 365 days, from the
    // device clock.
    deviceNow = Utc(2023, 6, 1, 0, 0, 0);
    TimeManager& clock = StartClock();
    ASSERT_EQ(clock.daysInYear, 365);

    clock.SetTime(100, 86399.9);
    // 86399.9 + 0.15 passes 86400 by 0.05 seconds. The new day starts at 0.0, not at 0.05.
    Frames(1, 0.15f);
    EXPECT_EQ(clock._localTimer_day, 101);
    EXPECT_DOUBLE_EQ(clock._localTimer_seconds, 0.0);

    clock.SetTime(363, 86399.5);
    Frames(1, 1.0f);
    EXPECT_EQ(clock._localTimer_day, 364);
    // Only the seconds are set, so the day stays where the last rollover left it and the next
    // frame crosses midnight again.
    clock._localTimer_seconds = 86399.5;
    Frames(1, 1.0f);
    EXPECT_EQ(clock._localTimer_day, 1) << "day 364 is followed by day 1";
    EXPECT_EQ(clock.year, 2023) << "the year is not advanced at the wrap";

    clock.reachedPageSuccess = false;
    // The seconds stand at 0 after the wrap, so a running clock would show 10 after these frames.
    Frames(10, 1.0f);
    EXPECT_DOUBLE_EQ(clock._localTimer_seconds, 0.0) << "an unsynced clock stands still";
}

TEST_F(TimeManagerTest, SyncsFromTheTimeServiceAndRunsOnFromThere) {
    LocalTimeServer server([] { return Utc(2023, 12, 31, 23, 59, 59); });
    ASSERT_TRUE(server.Start());
    TimeManager& clock = StartClock();
    // The address is replaced after the start, since a new component takes its own from the
    // settings or the local default.
    clock._url = server.Url();
    // Drops the event and, on the next line, the toast of the start from the device clock, so that
    // the exact lists below hold only what the request caused.
    UIEventBus::ClearSent();
    NativeDialogs::Reset();
    LogCapture log;

    const TaskHandle request = clock.StartCoroutine(clock.getTime());
    // No frame has run yet: StartCoroutine() itself runs the request up to its first wait, and the
    // clock is already stopped by then.
    EXPECT_FALSE(clock.reachedWebSuccess()) << "the clock stops while it asks";
    // Each waiting frame takes a whole second, so a clock that kept running would be far from the
    // 86399 seconds expected below.
    ASSERT_TRUE(FramesUntil([&] { return !request.IsRunning(); }, 1.0f));

    EXPECT_TRUE(clock.reachedWebSuccess());
    EXPECT_EQ(clock._timeData, "12-31-2023/23:59:59");
    EXPECT_EQ(clock._currentDate, "12-31-2023");
    EXPECT_EQ(clock._currentTime, "23:59:59");
    // 334 days before December and 31 in it make 365.
    EXPECT_EQ(clock._localTimer_day, 365);
    EXPECT_DOUBLE_EQ(clock._localTimer_seconds, 86399.0) << "the frames spent waiting did not count";
    EXPECT_EQ(clock.daysInYear, 365);
    EXPECT_TRUE(log.Contains("connecting to php"));
    EXPECT_TRUE(log.Contains("The date is : 12-31-2023"));
    EXPECT_TRUE(log.Contains("The time is : 23:59:59"));
    EXPECT_EQ(NativeDialogs::Toasts(), std::vector<std::string>{"Time Sync Completed"});
    EXPECT_EQ(UIEventBus::Sent(), std::vector<std::string>{"TimeSyncCompleted"});

    // One second more makes 86400, so the clock crosses midnight, and from day 365 it goes on to
    // day 1.
    Frames(1, 1.0f);
    EXPECT_EQ(clock._localTimer_day, 1);
    EXPECT_DOUBLE_EQ(clock._localTimer_seconds, 0.0);
}

TEST_F(TimeManagerTest, AFailedRequestAsksAndOnlyRetryFallsBackToTheDeviceClock) {
    TimeManager& clock = StartClock();
    // The first failure is a server that answers with an error status; the second, further down,
    // is a port where nothing listens. Both must lead to the same alert.
    Canned(LoopbackHttpServer::Respond(500, "down"));
    clock._url = canned->Origin() + "/wp-content/uploads/Timer.php";
    UIEventBus::ClearSent();
    LogCapture log;

    Sync(clock);
    ASSERT_TRUE(NativeDialogs::HasAlert());
    const NativeAlert& alert = *NativeDialogs::CurrentAlert();
    EXPECT_EQ(alert.title, "Couldn't Check Time Online");
    EXPECT_EQ(alert.message, "Some functions won't work without internet connection");
    EXPECT_EQ(alert.buttons, (std::vector<std::string>{"close", "retry"}));
    EXPECT_TRUE(log.Contains("Error Fetching Current Time Info"));
    // Answer() takes the index into the alert's buttons: 0 is close and 1 is retry.
    ASSERT_TRUE(NativeDialogs::Answer(0));
    EXPECT_FALSE(clock.reachedWebSuccess());
    Frames(5, 1.0f);
    EXPECT_FALSE(clock.reachedWebSuccess()) << "after close the clock stays stopped";
    EXPECT_TRUE(UIEventBus::Sent().empty());

    clock._url = "http://127.0.0.1:" + std::to_string(nettest::ClosedPort()) + "/wp-content/uploads/Timer.php";
    // Moves the device clock while the game clock is stopped, so the values after retry can only
    // come from a new reading: 31 + 29 + 2 = 62 days and 8.5 hours.
    deviceNow = Utc(2024, 3, 2, 8, 30, 0);
    Sync(clock);
    ASSERT_TRUE(NativeDialogs::Answer(1));
    EXPECT_TRUE(log.Contains("Pressed Retry to TryToGetTime()"));
    EXPECT_TRUE(clock.reachedWebSuccess());
    EXPECT_EQ(clock._localTimer_day, 62);
    EXPECT_DOUBLE_EQ(clock._localTimer_seconds, 8.5 * 3600);
    // The list was cleared before the first failure, so this single event also shows that neither
    // failure nor the close button sent one.
    EXPECT_EQ(UIEventBus::Sent(), std::vector<std::string>{"TimeSyncCompleted"});
}

TEST_F(TimeManagerTest, RepliesThatAreNoMomentLeaveTheClockUnsynced) {
    // Each entry is the whole body of a reply with status 200, so what fails is the text and not
    // the request. They cover missing parts, ranges, the calendar, numbers too large for an int,
    // and JSON without a usable time.
    const char* replies[] = {
        "3-1-2024",            // no time part
        "3-1-2024/",           // empty time part
        "3-1/10:0:0",          // two date parts
        "3-1-2024/24:00:00",   // hour out of range
        "3-1-2024/10:60:0",    // minute out of range
        "3-1-2024/10:0",       // no seconds
        "3-1-2024/ten",        //
        "13-1-2024/10:0:0",    // no such month
        "",                    //
        "\x1b[2J/\n",          // control bytes
        // Read, but no real moment: a part that is no number counts as 0, and no date has a 0 in it.
        "0-0-0/0:0:0",
        "x-1-2024/10:0:0",
        "3-x-2024/10:0:0",
        "3-1-x/10:0:0",
        "3-0-2024/10:0:0",
        "3-32-2024/10:0:0",
        "3-999999-2024/10:0:0",
        "3-2147483647-2024/10:0:0",           // the largest day an int holds
        "2-30-2024/10:0:0",                   // February of a leap year has 29 days
        "2-29-2023/10:0:0",                   // and 28 otherwise
        "4-31-2024/10:0:0",                   //
        "2-29-2100/10:0:0",                   // a century is no leap year
        "3-1-1969/10:0:0",                    // before the epoch time services count from
        "3-1-10000/10:0:0",                   //
        "3-1-2147483647/10:0:0",              //
        // Numbers too large to read at all.
        "99999999999999999999-1-2024/10:0:0",
        "3-99999999999999999999-2024/10:0:0",
        "3-1-99999999999/10:0:0",
        // The JSON form with no moment in it.
        "{",
        "{\"time\": \"3-1-2024/10:0:0\"",
        "{\"time\": 1709287200}",
        "{\"time\": null}",
        "{\"date\": \"3-1-2024/10:0:0\"}",
        "{}",
        " {\"time\": \"3-1-2024\"}",
        "{\"time\": \"13-1-2024/10:0:0\"}",
        "{\"time\": \"3-1-2024/10:60:0\"}",
        "{\"time\": \"\\u001b[2J/\"}",
    };
    TimeManager& clock = StartClock();
    for (const char* reply : replies) {
        // PrintToString() escapes control bytes, so a failure message can name the reply without
        // printing them raw.
        SCOPED_TRACE(testing::PrintToString(reply));
        canned.reset();
        Canned(LoopbackHttpServer::Respond(200, reply));
        clock._url = canned->Origin() + "/wp-content/uploads/Timer.php";
        // Syncs from the device clock again, so every reply meets a running clock at day 61 and
        // 36000 seconds, and a stopped or changed clock is the work of that reply alone. The toast
        // and the event of this sync are then dropped.
        clock.TryToGetTime();
        NativeDialogs::Reset();
        UIEventBus::ClearSent();
        LogCapture log;

        Sync(clock);
        EXPECT_FALSE(clock.reachedWebSuccess());
        EXPECT_TRUE(NativeDialogs::Toasts().empty());
        // An unreadable reply asks nothing, unlike a failed request, which shows the alert with
        // close and retry.
        EXPECT_FALSE(NativeDialogs::HasAlert());
        EXPECT_TRUE(UIEventBus::Sent().empty());
        EXPECT_EQ(clock._currentTime, "10:0:0") << "the last good sync is kept";
        EXPECT_EQ(clock._currentDate, "3-1-2024");
        EXPECT_EQ(clock._localTimer_day, 61);
        EXPECT_DOUBLE_EQ(clock._localTimer_seconds, 36000.0);
        EXPECT_EQ(clock.year, 2024);
        // A reply such as 2-29-2023 has to be refused before its year is applied, or this would
        // have become 365.
        EXPECT_EQ(clock.daysInYear, 366);
        // An ASSERT, because the next lines index the first warning. It ends the whole test, so
        // the replies after a failing one are not tried.
        ASSERT_EQ(log.Warnings().size(), 1u);
        EXPECT_NE(log.Warnings()[0].find(clock._url), std::string::npos) << log.Warnings()[0];
        EXPECT_NE(log.Warnings()[0].find(PrintableText::Quote(reply)), std::string::npos) << log.Warnings()[0];
        // Looks at all lines, not just the warning. The escape byte comes in two ways: raw in one
        // reply, and as a JSON escape that turns into the byte only when decoded.
        for (const LogLine& line : log.Lines()) {
            EXPECT_EQ(line.text.find('\x1b'), std::string::npos) << "raw reply bytes reached the log";
        }
    }
}

TEST_F(TimeManagerTest, RepliesAreReadLeniently) {
    struct Case {
        const char* reply;
        int day;
        double seconds;
    };
    // Seconds count from midnight: 10:5:9 is 36000 + 300 + 9 = 36309. Days follow the year of the
    // reply: 12-31 is day 366 in 2024 and 365 in 9999. The years 1970 and 9999 are the outermost
    // ones accepted, next to 1969 and 10000, which are refused above.
    const Case cases[] = {
        {"3-1-2024/10:5:9", 61, 36309},
        {"3-1-2024/10:5:9\r\n", 61, 36309},        // a page that ends in a line break
        {"3-1-2024-7/10:5:9/extra", 61, 36309},    // extra parts are ignored
        {"03-01-2024/00:00:00", 61, 0},
        {"2-29-2024/23:59:59", 60, 86399},         // the leap day
        {"12-31-2024/0:0:0", 366, 0},              // the last day of a leap year
        {"1-1-1970/0:0:0", 1, 0},
        {"12-31-9999/23:59:59", 365, 86399},
        // The same text as the JSON reply's "time".
        {"{\"time\":\"12-25-2026/8:7:55\"}", 359, 29275},
        {"{\"time\": \"3-1-2024/10:5:9\"}\n", 61, 36309},
        {"\r\n {\"zone\": \"UTC\", \"time\": \"2-29-2024/23:59:59\"}", 60, 86399},
    };
    TimeManager& clock = StartClock();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        canned.reset();
        Canned(LoopbackHttpServer::Respond(200, c.reply));
        clock._url = canned->Origin() + "/wp-content/uploads/Timer.php";
        // The clock is not reset between cases, so each sync must replace all of the one before,
        // including the leap year's extra day.
        Sync(clock);
        EXPECT_TRUE(clock.reachedWebSuccess());
        EXPECT_EQ(clock._localTimer_day, c.day);
        EXPECT_DOUBLE_EQ(clock._localTimer_seconds, c.seconds);
    }
}

TEST_F(TimeManagerTest, ReadsTheDateAsOneNumber) {
    TimeManager& clock = StartClock();
    clock._currentDate = "12-5-2020";
    EXPECT_EQ(clock.getCurrentDateNow(), 1252020);
    clock._currentDate = "";
    EXPECT_EQ(clock.getCurrentDateNow(), 0);
}

TEST_F(TimeManagerTest, TheAddressComesFromTheSettingsOrTheLocalServer) {
    // The local address is static and outlives this test, so it is saved here and put back at the
    // end for the tests that follow.
    const std::string before = TimeManager::DefaultTimeServiceUrl();
    TimeManager::SetLocalTimeServiceUrl("http://127.0.0.1:4711/wp-content/uploads/Timer.php");
    Settings::SetString("timeServiceUrl", "");
    EXPECT_EQ(GameObject::Create("A").AddComponent<TimeManager>()._url,
              "http://127.0.0.1:4711/wp-content/uploads/Timer.php");
    // Both addresses are set now, and the one in the settings wins. _url is read without a frame
    // in between, so it is already chosen when the component is added.
    Settings::SetString("timeServiceUrl", "https://time.example.org/wp-content/uploads/Timer.php");
    EXPECT_EQ(GameObject::Create("B").AddComponent<TimeManager>()._url,
              "https://time.example.org/wp-content/uploads/Timer.php");
    Settings::Reset();
    TimeManager::SetLocalTimeServiceUrl(before);
}

TEST_F(TimeManagerTest, AClockGoneWhileItsRequestRunsIsLeftAlone) {
    LocalTimeServer server([] { return Utc(2024, 3, 1, 10, 0, 0); });
    ASSERT_TRUE(server.Start());
    TimeManager& clock = StartClock();
    clock._url = server.Url();
    NativeDialogs::Reset();

    // The task belongs to the feature that asked, not to the clock.
    auto& asker = GameObject::Create("Asker").AddComponent<Text>();
    // Started on another object, so destroying the clock does not end the task. It resumes when
    // the reply arrives and has to notice that its clock is gone before it uses any member.
    const TaskHandle request = asker.StartCoroutine(clock.getTime());
    GameObject::Destroy(&clock.gameObject());
    // Looks only at the task, since the clock reference must not be used from here on.
    ASSERT_TRUE(FramesUntil([&] { return !request.IsRunning(); }));
    EXPECT_TRUE(NativeDialogs::Toasts().empty());
}
