/*
 * Drives the level badge and the skill page from one shared set of skill and time data and checks
 * that XP, level and XP boost reach both. A boost is bought into xpBoost, applied through
 * active_xpBoost and given an end date in data.time, and the badges follow the applied value.
 * Starting or restoring one needs a synced clock, so the countdown tests call StartClock first,
 * except where its absence is the point. Time passes through Frames with a chosen frame length,
 * and the views pick up changes from bus messages or a direct refresh.
 */
#include "progression/RepUI.h"

#include <chrono>
#include <thread>

#include "platform/runtime/Debug.h"
#include "platform/runtime/UIEventBus.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "progression/ProgressionViewTest.h"
#include "progression/UIView_Skills.h"
#include "screens/RepBadgePage.h"
#include "screens/SkillsPage.h"
#include "time/HeldTimeServer.h"
#include "time/TimeEvent.h"

using namespace pw;

// The top bar's level badge with the skill page beside it, as the home screen holds them.
class RepUITest : public ProgressionViewTest {
protected:
    // The badge has to be built before the page, because the page is handed badge.level. No window
    // is passed here, so these tests refresh the page themselves or through the bus.
    void SetUp() override {
        ProgressionViewTest::SetUp();
        badge = RepBadgePage::Build(Strip("TopBarStrip", 20, 20, 260, 64), data);
        page = SkillsPage::Build(Strip("PageBody", 16, 110, 508, 624), data, badge.level.Get(), nullptr);
    }

    RepUI& rep() const { return *badge.level; }
    TimeEvent& countdown() const { return *badge.boostCountdown; }
    // activeSelf reads the object's own flag, so the answer does not depend on whether its parents
    // are shown.
    bool BadgeShown() const { return rep().XPBoostObj->activeSelf(); }
    bool PageBadgeShown() const { return page.view->XPBoostObj->activeSelf(); }

    RepBadgePage badge;
    SkillsPage page;
};

TEST_F(RepUITest, BothXPBarsRunFromTheLevelsStartToTheNextLevel) {
    struct Case {
        float constant;
        int level, xp;
        float min, max, value;
    };
    // The expected bounds fit (level / constant) squared, cut to a whole number. With 0.3, level 2
    // gives 44.4, cut to 44, and level 3 gives 100; with 2.0, level 3 gives 2.25, cut to 2.
    const Case cases[] = {
        {2.0f, 3, 3, 2, 4, 3},        // level 3 begins at 2 XP, level 4 at 4
        {2.0f, 1, 0, 0, 1, 0},        // a new player
        {2.0f, 3, 2, 2, 4, 2},        // exactly on the level's first XP
        {0.3f, 2, 50, 44, 100, 50},   // the shipped curve: truncated 44.4 and 100
        {0.3f, 2, 150, 44, 100, 100}, // XP beyond the next level before the level-up fills the bar
    };
    Frames(1);
    // Each case sets the constant, the level and the XP, so nothing of the case before it remains
    // except the place the badge's bar glides from.
    for (const Case& c : cases) {
        data.skills->levelXPConstant = c.constant;
        data.skills->player_Level = c.level;
        data.skills->player_XP = c.xp;
        UIEventBus::Send("Refresh_XP");
        Frames(30);  // the level badge's bar glides to the new XP
        for (const Slider* bar : {rep().progressBar.Get(), page.view->XpBar.Get()}) {
            EXPECT_FLOAT_EQ(bar->minValue(), c.min) << "level " << c.level << ", " << c.xp << " XP";
            EXPECT_FLOAT_EQ(bar->maxValue(), c.max) << "level " << c.level << ", " << c.xp << " XP";
            EXPECT_FLOAT_EQ(bar->value(), c.value) << "level " << c.level << ", " << c.xp << " XP";
        }
        EXPECT_EQ(rep().Rep_LevelTxt->text, std::to_string(c.level));
    }
}

TEST_F(RepUITest, TheBoostBadgesShowOnlyWhileABoostIsApplied) {
    Frames(1);
    EXPECT_FALSE(BadgeShown());
    EXPECT_FALSE(PageBadgeShown());

    // The fields are written directly here, so both views are refreshed by hand before each check.
    data.skills->xpBoost = 100;
    rep().RefreshRepLevel();
    page.Refresh();
    EXPECT_FALSE(BadgeShown()) << "a bought boost that is not active yet shows no badge";

    data.skills->active_xpBoost = 100;
    rep().RefreshRepLevel();
    page.Refresh();
    EXPECT_TRUE(BadgeShown());
    EXPECT_TRUE(PageBadgeShown());
    EXPECT_EQ(rep().XpBoostText->text, "100%");
    EXPECT_EQ(page.view->XPBoostText->text, "100%");

    data.skills->active_xpBoost = 0;
    rep().RefreshRepLevel();
    page.Refresh();
    EXPECT_FALSE(BadgeShown());
    EXPECT_FALSE(PageBadgeShown());
}

TEST_F(RepUITest, ABoughtBoostRunsItsCountdownAndEndsItself) {
    // The clock must be synced before SetupXPBoost, which otherwise leaves the boost data at zero.
    StartClock();
    rep().SetupXPBoost(100, 5);

    EXPECT_EQ(data.skills->xpBoost, 100);
    EXPECT_EQ(data.skills->active_xpBoost, 100) << "the bought percentage applies at once";
    EXPECT_DOUBLE_EQ(data.time->xpBoostEndDate, kClockStart + 5) << "the end date is stored for a restart";
    EXPECT_TRUE(BadgeShown());
    EXPECT_EQ(rep().XpBoostText->text, "100%");

    data.skills->player_XP = 0;
    // With 100% applied, an award of 10 is doubled, so the XP goes from 0 to 20.
    data.skills->GiveXP(10);
    EXPECT_EQ(data.skills->player_XP, 20);

    // Four frames of half a second use 2 of the 5 seconds and leave 3 on the label.
    Frames(4, 0.5f);
    EXPECT_EQ(countdown().Text_timeRemaining->text, "00:00:03");
    // Five more seconds make 7 in all, well past the end, so the countdown has finished and
    // cleared the boost by itself.
    Frames(10, 0.5f);
    EXPECT_EQ(data.skills->xpBoost, 0);
    EXPECT_EQ(data.skills->active_xpBoost, 0);
    EXPECT_EQ(data.time->xpBoostEndDate, 0.0);
    EXPECT_FALSE(BadgeShown()) << "the badge goes with the boost";
    page.Refresh();
    EXPECT_FALSE(PageBadgeShown());

    // The same award now counts once: 20 + 10 = 30.
    data.skills->GiveXP(10);
    EXPECT_EQ(data.skills->player_XP, 30);
}

TEST_F(RepUITest, WithoutASyncedClockNoBoostStartsOrComesBack) {
    LogCapture log;
    rep().SetupXPBoost(100, 60);
    EXPECT_EQ(data.skills->xpBoost, 0);
    EXPECT_EQ(data.skills->active_xpBoost, 0);
    EXPECT_EQ(data.time->xpBoostEndDate, 0.0);

    // A boost with ten minutes left is put straight into the data, as if it came from a save. The
    // re-check finds no clock, logs that and leaves the countdown unarmed, but the stored values
    // must survive for the sync further down.
    data.time->xpBoostEndDate = kClockStart + 600;
    data.skills->xpBoost = 100;
    rep().RecheckXPBoost();
    EXPECT_FALSE(countdown().eventSetupCompleted);
    EXPECT_GE(log.Count("Unable To Get XP Boost Because no connection"), 1);
    EXPECT_FALSE(BadgeShown());

    StartClock();  // the sync re-checks the stored boost
    EXPECT_TRUE(countdown().eventSetupCompleted);
    EXPECT_EQ(data.skills->active_xpBoost, 100);
    EXPECT_TRUE(BadgeShown());
}

TEST_F(RepUITest, AStoredBoostIsRestoredOnceAfterARestart) {
    StartClock();
    int setups = 0;
    // Counts how often the countdown is armed, which the badge alone could not reveal.
    countdown().callback_eventSetupComplete.AddListener([&] { ++setups; });
    // What a loaded save holds: the bought percentage and the end date, nothing active yet.
    data.skills->xpBoost = 200;
    data.time->xpBoostEndDate = kClockStart + 600;
    UIEventBus::Send("LoadSuccessful");

    EXPECT_EQ(setups, 1);
    // The countdown's startTime holds the stored end date as a time span, not the 600 seconds that
    // remain.
    EXPECT_EQ(countdown().startTime, TimeSpan::FromSeconds(kClockStart + 600));
    EXPECT_EQ(data.skills->active_xpBoost, 200);
    EXPECT_TRUE(BadgeShown());
    EXPECT_EQ(rep().XpBoostText->text, "200%");

    // Both a direct re-check and an XP refresh arrive while the countdown runs. Arming it again
    // could move the end date, so the count and the date are both checked.
    rep().RecheckXPBoost();
    UIEventBus::Send("Refresh_XP");
    EXPECT_EQ(setups, 1) << "a set-up countdown is not armed again";
    EXPECT_DOUBLE_EQ(data.time->xpBoostEndDate, kClockStart + 600);
}

TEST_F(RepUITest, AStoredBoostThatEndedWhileAwayEndsAtOnce) {
    StartClock();
    data.skills->xpBoost = 100;
    // The end lies 30 seconds before the fixed clock, so the re-check has to clear the percentages
    // and the date without waiting for a frame.
    data.time->xpBoostEndDate = kClockStart - 30;
    rep().RecheckXPBoost();
    EXPECT_EQ(data.skills->xpBoost, 0);
    EXPECT_EQ(data.skills->active_xpBoost, 0);
    EXPECT_EQ(data.time->xpBoostEndDate, 0.0);
    EXPECT_FALSE(BadgeShown());
}

TEST_F(RepUITest, ABoostThatRunsOutDuringATimeRequestEndsWithTheNextSync) {
    using namespace std::chrono;
    // The service will answer 10:00:30, which is 25 seconds after the boost's end at 10:00:05. It
    // holds the reply until Release, so the test decides when the sync happens.
    HeldTimeServer service(sys_days{year{2024} / March / 1} + hours{10} + seconds{30});
    ASSERT_TRUE(service.Start());
    TimeManager& clock = StartClock();
    clock._url = service.Url();
    rep().SetupXPBoost(100, 5);

    // The boost was set up while the clock was still synced; the time request starts only now, so
    // the countdown runs out in the middle of it.
    const TaskHandle request = clock.StartCoroutine(clock.getTime());
    Frames(8, 1.0f);  // the boost's countdown runs out while the clock waits for the reply
    ASSERT_TRUE(request.IsRunning());
    EXPECT_EQ(data.skills->active_xpBoost, 100) << "an unsynced clock ends nothing";

    service.Release();
    // The reply needs real time to arrive, hence the short sleeps, while zero-length frames let
    // the coroutine go on without moving game time. The limit of 5000 rounds keeps a lost reply
    // from hanging the test.
    for (int i = 0; i < 5000 && request.IsRunning(); ++i) {
        Frames(1, 0.0f);
        std::this_thread::sleep_for(milliseconds(1));
    }
    ASSERT_TRUE(clock.reachedWebSuccess());
    EXPECT_EQ(data.skills->xpBoost, 0);
    EXPECT_EQ(data.skills->active_xpBoost, 0);
    EXPECT_EQ(data.time->xpBoostEndDate, 0.0);
    EXPECT_FALSE(BadgeShown());
}
