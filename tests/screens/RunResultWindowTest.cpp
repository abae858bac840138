/*
 * Ends runs with chosen numbers and checks what the result window shows, pays, offers and saves.
 * Each test selects a map by key and then calls End, directly or through Race and Flight; End
 * fills the shared progress data, overwrites the map's reward numbers, builds the window and opens
 * it. Select must come first, because End casts the selected map to the run's kind. Money, XP and
 * best results live in the game's data and carry over from one run to the next within a test, so
 * many checks compare with a value read beforehand.
 */
#include <memory>
#include <string>
#include <vector>

#include "core/Data_PlayerInfo.h"
#include "modes/Curve.h"
#include "modes/Data_MapDataManager.h"
#include "modes/Data_MapProgressInfo.h"
#include "modes/Data_Map_Explore.h"
#include "modes/Data_Map_Race.h"
#include "modes/UI_RewardWindow_Explore.h"
#include "modes/UI_RewardWindow_Race.h"
#include "platform/runtime/Resources.h"
#include "platform/runtime/SceneManager.h"
#include "platform/services/GameServices.h"
#include "platform/services/MobileServices.h"
#include "platform/services/NativeDialogs.h"
#include "platform/services/RewardedAds.h"
#include "platform/services/StoreReview.h"
#include "platform/ui/Button.h"
#include "platform/ui/UIBuilder.h"
#include "platform/ui/UITestSupport.h"
#include "progression/Data_SkillManager.h"
#include "screens/Game.h"
#include "screens/RunResultWindow.h"
#include "support/Screenshot.h"
#include "support/TempDir.h"

namespace {

enum class Kind { Explore, Race };

// One run as its screen ends it: the map's reward numbers, what the run reached, and whether a race
// crossed its finish line.
struct RunEnd {
    Kind kind = Kind::Race;
    float rate = 0;          // coins per metre, or the coins for the reference time
    float referenceTime = 0; // a race's time for its reference coins
    float distance = 0;
    float time = 0;
    int collectedCoins = 0;
    // Read for races only. False leaves out the finish-line call in End, which makes the race a
    // lost one however good its time is.
    bool finished = true;
    // XP per metre or per unit of the race's distance.
    int xpPerUnit = 0;
};

} // namespace

// The real game on its home screen; each run's result window is built on a canvas of its own, as a
// run screen builds it, and opened as that screen opens it at the end of the run.
class RunResultWindowTest : public UITest {
protected:
    // The services are reached through static calls, so what an earlier test left in them is
    // cleared before the game boots and starts using them.
    void SetUp() override {
        UITest::SetUp();
        pw::MobileServices::Reset();
        pw::RewardedAds::Reset();
        pw::StoreReview::Reset();
        pw::GameServices::Reset();
        Boot();
    }
    void TearDown() override {
        game.reset();
        pw::RewardedAds::Reset();
        pw::GameServices::Reset();
        UITest::TearDown();
    }
    void Boot() {
        // Each boot in a test uses the same folder, which is how Restart finds the save of the
        // game before it.
        game = std::make_unique<Game>(GameOptions{dir.Path(), "", 7u, /*consentGiven=*/true, /*skipTutorial=*/true});
        std::string error;
        ASSERT_TRUE(game->Boot(&error)) << error;
        Frames(2);
    }
    // Quits and starts again on the same data folder: every asset is read anew from content and save.
    void Restart() {
        // The order matters: the game shuts down and is destroyed first, then its assets are
        // unloaded, and only then does the next one boot. With the assets still loaded, values in
        // memory could pass for saved ones. Map references obtained before this call belong to the
        // unloaded data, so callers select their map again.
        game->Shutdown();
        game.reset();
        pw::Resources::UnloadAll();
        pw::GameServices::Reset();
        Boot();
    }
    const GameData& Data() const { return game->Data(); }

    template <class Map>
    Map& Select(const std::string& key) {
        // The first map with this key becomes the selected one. The cast to a reference throws
        // std::bad_cast if the map is not of the kind asked for; Select<Data_Map> takes either
        // kind, for tests that need only the selection.
        for (const auto& map : Data().maps->allMaps) {
            if (map->key == key) {
                Data().maps->SetSelectedMap(map);
                return dynamic_cast<Map&>(*map);
            }
        }
        // An unknown key fails the test without stopping it. The first map is returned just
        // because a reference has to refer to something; the selection stays as it was.
        ADD_FAILURE() << "no map " << key;
        return dynamic_cast<Map&>(*Data().maps->allMaps.front());
    }

    // Plays the end of `run` on the selected map's kind and returns its window, opened.
    UI_RewardWindow_Base& End(const RunEnd& run) {
        Data_MapProgressInfo& progress = *Data().progress;
        // Clears what the previous run left in the shared progress before this run's three values
        // go in.
        progress.Reset();
        progress.distance = run.distance;
        progress.time = run.time;
        progress.collected_coins = run.collectedCoins;
        // The previous run's screen has gone.
        if (pw::GameObject* old = canvas_.Get()) {
            // The frame lets the old canvas go before another of the same name is built, so that
            // lookups by name, such as Shown and TextOf, meet the new window's objects. Before the
            // first run there is nothing to destroy.
            pw::GameObject::Destroy(old);
            Frames(1);
        }
        pw::GameObject& canvas = pw::UIBuilder::CreateCanvas("Canvas_Run", 5);
        canvas_ = pw::Ref<pw::GameObject>(&canvas);
        UI_RewardWindow_Base* window = nullptr;
        if (run.kind == Kind::Explore) {
            auto& map = dynamic_cast<Data_Map_Explore&>(*Data().maps->selectedMap);
            map.coinPer1Meter = run.rate;
            const auto xpAt = [&](float metres) { return static_cast<float>(run.xpPerUnit) * metres; };
            // Two points give a straight rise from no XP at 0 m. With 2 XP per metre the second
            // point is 2000 XP at 1000 m; with the default of 0 both points are 0 and the flight
            // earns no XP.
            map.xpCurve = Curve({{0, 0}, {1000, xpAt(1000)}});
            window = RunResultWindow::BuildExplore(canvas, Data()).Get();
        } else {
            auto& map = dynamic_cast<Data_Map_Race&>(*Data().maps->selectedMap);
            map.coinForBestTime = run.rate;
            map.timeForBestReward = run.referenceTime;
            map.xpForBestTime = run.xpPerUnit;
            auto race = RunResultWindow::BuildRace(canvas, Data());
            // Has to happen before Open, which settles the run: a race opened without it is titled
            // "Game Over" and pays nothing.
            if (run.finished) race->ReachedFinishline();
            window = race.Get();
        }
        RunResultWindow::Open(*window);
        Frames(30);
        return *window;
    }
    // A race that ends in `time` on a map that pays 100 coins for 10 s.
    UI_RewardWindow_Base& Race(float time) { return End({Kind::Race, 100, 10, 25, time}); }
    // A flight on a map that pays 2 coins a metre, with no coins collected and no XP: 10.56 m
    // comes to 21.12 and pays 21.
    UI_RewardWindow_Base& Flight(float distance) { return End({Kind::Explore, 2, 0, distance}); }

    // Declared before the game, so that the folder is destroyed after it.
    TempDir dir;
    std::unique_ptr<Game> game;
    pw::Ref<pw::GameObject> canvas_;
};

TEST_F(RunResultWindowTest, ARunPaysItsCoinsAndOffersFortyPercentMore) {
    struct Case {
        const char* what;
        RunEnd run;
        std::string cash;
        int paid;
        int bonus;
    };
    // Fractions are dropped, from the pay and again from the bonus: 10.56 m at 2 coins is 21.12,
    // paid as 21, and 40 percent of that is 8.4, offered as 8. The last row tells dropping from
    // rounding, since 40 percent of 7 is 2.8 and the bonus is 2. Races pay rate times reference
    // time over time, 100 * 10 / 12.5 = 80, and a time of 0 pays nothing for the race itself.
    const std::vector<Case> cases = {
        {"a flight of 10.56 m at 2 coins a metre", {Kind::Explore, 2, 0, 10.56f}, "21", 21, 8},
        {"a flight with coins collected on the way", {Kind::Explore, 2, 0, 10.56f, 0, 5}, "26", 26, 10},
        {"a flight paying 20.6: the label shows what is paid", {Kind::Explore, 1, 0, 20.6f}, "20", 20, 8},
        {"a race of 12.5 s against 100 coins for 10 s", {Kind::Race, 100, 10, 25, 12.5f}, "80", 80, 32},
        {"a race twice as fast as the reference", {Kind::Race, 100, 10, 25, 5}, "200", 200, 80},
        {"a race whose timer never ran", {Kind::Race, 100, 10, 25, 0}, "0", 0, 0},
        {"a race whose timer never ran, with coins collected", {Kind::Race, 100, 10, 25, 0, 7}, "7", 7, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Select<Data_Map>(c.run.kind == Kind::Race ? "race_sprint" : "explore_meadow");
        // Read anew for each case, because all cases pay into the same player's money.
        const int before = Data().player->Money();
        UI_RewardWindow_Base& window = End(c.run);
        EXPECT_EQ(window.Text_Cash->text, c.cash);
        EXPECT_EQ(Data().player->Money() - before, c.paid);
        EXPECT_EQ(window.bonusReward, c.bonus);
        EXPECT_EQ(window.Text_Bonus->text, std::to_string(c.bonus));
        EXPECT_EQ(Shown(RunResultWindow::kBonusButton) != nullptr, c.bonus > 0) << "the offer is made only with a bonus to give";
        EXPECT_EQ(window.Button_Bonus->interactable, c.bonus > 0);
    }
}

TEST_F(RunResultWindowTest, RaceXPAndTheScoreTextsFollowTheRun) {
    auto& map = Select<Data_Map_Race>("race_sprint");
    // Far from the next level, so that no level's bundle adds to the XP.
    Data_SkillManager& skills = *Data().skills;
    skills.player_Level = 20;
    skills.player_XP = skills.GetXPFromLevel(20) + 1;
    // Read before both runs. The first has 0 XP per unit, so the 50 checked below come from the
    // second alone.
    const int xp = skills.player_XP;
    auto& first = dynamic_cast<UI_RewardWindow_Race&>(End({Kind::Race, 100, 10, 25, 3, 0, false}));
    EXPECT_EQ(first.Text_Highscore->text, "-") << "a race lost before any was won has no best time";
    auto& race = dynamic_cast<UI_RewardWindow_Race&>(End({Kind::Race, 100, 10, 25, 9.996f, 3, true, 2}));
    EXPECT_EQ(race.Text_Title->text, "Completed");
    EXPECT_EQ(race.Text_XP->text, "50") << "2 XP for each of the 25 units";
    EXPECT_EQ(skills.player_XP, xp + 50);
    EXPECT_EQ(race.Text_Score->text, "10.0");
    EXPECT_EQ(race.Text_Highscore->text, "-") << "the best before this race: none";
    // 100 * 10 / 9.996 is 100.04, and the 3 collected coins make it 103.04, paid as 103.
    EXPECT_EQ(race.Text_Cash->text, "103");
    SaveScreenshot("run_result_race_completed.png");

    const int money = Data().player->Money();
    // Three seconds would beat the best time and pay 333 coins if the race had been finished, so
    // this shows that the finish line decides and not the time. The best of 10.00 set by the race
    // before is now on the card.
    auto& lost = dynamic_cast<UI_RewardWindow_Race&>(End({Kind::Race, 100, 10, 25, 3, 0, false}));
    EXPECT_EQ(lost.Text_Title->text, "Game Over");
    EXPECT_EQ(lost.Text_Highscore->text, "10.00");
    EXPECT_EQ(TextOf("Text_RunBonusCaption"), "The cloud faded before the finish line.");
    EXPECT_EQ(Data().player->Money(), money) << "a failed race pays nothing";
    EXPECT_EQ(map.highscore, 10.0f) << "nor changes the best time";
    SaveScreenshot("run_result_race_game_over.png");
}

TEST_F(RunResultWindowTest, HighscoresAreKeptRoundedToHundredthsAcrossARestart) {
    struct Step {
        const char* what;
        float score;
        float best;
        bool restartFirst = false;
        // The best the card shows, the map's before this run.
        const char* shownBefore = nullptr;
    };
    // The rows build on each other, as each starts from the best the row before left. Lower is
    // better here: 10.004 rounds to 10.00, which is no faster than the 10.00 already kept.
    const std::vector<Step> race = {
        {"9.996 s rounds to 10", 9.996f, 10.0f},
        {"after a restart, 10.004 s (also 10) does not replace it", 10.004f, 10.0f, true},
        {"a time of 0 is no time and keeps the best", 0.0f, 10.0f},
        {"a faster time replaces it", 9.5f, 9.5f},
    };
    for (const Step& s : race) {
        SCOPED_TRACE(s.what);
        if (s.restartFirst) Restart();
        // Selected after a possible restart, since the reference must point into the data of the
        // game now running.
        auto& map = Select<Data_Map_Race>("race_sprint");
        Race(s.score);
        EXPECT_FLOAT_EQ(map.highscore, s.best);
    }
    const auto* board = pw::GameServices::FindLeaderboard("Fastest");
    EXPECT_TRUE(!board || board->scores.empty()) << "a race reports to no board";

    // Longer is better here. 200.125 is exact in binary, so it is a true half between two
    // hundredths and goes to the even one, 200.12. The card shows flights with one decimal, so a
    // best of 123.46 reads "123.5".
    const std::vector<Step> flights = {
        {"123.456 m is kept as 123.46; before it there was no best", 123.456f, 123.46f, false, "-"},
        {"a shorter flight keeps it", 100.0f, 123.46f, false, "123.5"},
        {"after a restart a half rounds to even: 200.125 gives 200.12", 200.125f, 200.12f, true},
    };
    for (const Step& s : flights) {
        SCOPED_TRACE(s.what);
        if (s.restartFirst) Restart();
        auto& map = Select<Data_Map_Explore>("explore_meadow");
        const UI_RewardWindow_Base& window = Flight(s.score);
        EXPECT_FLOAT_EQ(map.highscore, s.best);
        if (s.shownBefore) EXPECT_EQ(window.Text_Highscore->text, s.shownBefore);
    }
    const auto* furthest = pw::GameServices::FindLeaderboard("Furthest");
    ASSERT_NE(furthest, nullptr);
    EXPECT_EQ(furthest->scores, (std::vector<std::int64_t>{200, 123, 100})) << "whole metres of every flight, best first";
}

TEST_F(RunResultWindowTest, TheAdBonusIsPaidOnceAndASkippedAdPaysNothing) {
    Select<Data_Map>("race_sprint");
    UI_RewardWindow_Base& window = Race(12.5f);
    // The whole balance after the race's 80 coins were paid, not the payout itself; 40 percent of
    // 80 gives the 32 added below.
    const int paid = Data().player->Money();
    SaveScreenshot("run_result_bonus_offer.png");

    TapNamed(RunResultWindow::kBonusButton);
    ASSERT_TRUE(pw::RewardedAds::IsShowing());
    pw::RewardedAds::Skip();
    Frames(2);
    ASSERT_TRUE(pw::NativeDialogs::HasAlert());
    EXPECT_EQ(pw::NativeDialogs::CurrentAlert()->title, "Ad Skipped");
    EXPECT_EQ(pw::NativeDialogs::CurrentAlert()->message, "Sorry we can't reward you because you skipped the ad.");
    // Closes the alert, so that the bonus button can be tapped again.
    pw::NativeDialogs::Answer(0);
    EXPECT_EQ(Data().player->Money(), paid);
    EXPECT_TRUE(window.Button_Bonus->interactable) << "the offer stands after a skip";

    TapNamed(RunResultWindow::kBonusButton);
    ASSERT_TRUE(pw::RewardedAds::IsShowing());
    // Gives the ad time to play before it is closed; Close has to return true here for the reward
    // to count.
    Frames(6 * 60);
    ASSERT_TRUE(pw::RewardedAds::Close());
    Frames(2);
    EXPECT_EQ(Data().player->Money(), paid + 32);
    EXPECT_FALSE(window.Button_Bonus->interactable);
    EXPECT_EQ(TextOf("Text_RunBonusCaption"), "Bonus collected!");
    SaveScreenshot("run_result_bonus_paid.png");

    // Called directly, because the button no longer reacts to a tap. The ad after it is started
    // through the service and not by the window, and then the window is opened a second time:
    // neither may add to the balance.
    window.ShowRewardedAd();
    EXPECT_FALSE(pw::RewardedAds::IsShowing()) << "no second ad for the same run";
    pw::RewardedAds::Show();
    Frames(6 * 60);
    pw::RewardedAds::Close();
    RunResultWindow::Open(window);
    Frames(2);
    EXPECT_EQ(Data().player->Money(), paid + 32) << "another ad, or opening the window again, pays nothing more";

    Restart();
    EXPECT_EQ(Data().player->Money(), paid + 32) << "the payout and the bonus are in the save";
}

TEST_F(RunResultWindowTest, AnAdStillShowingWhenTheWindowGoesPaysNothing) {
    Select<Data_Map>("explore_meadow");
    Flight(10.56f);
    const int paid = Data().player->Money();
    TapNamed(RunResultWindow::kBonusButton);
    ASSERT_TRUE(pw::RewardedAds::IsShowing());
    // Replaces the scene, and the window with it, while the ad is still up. The ad then plays out
    // and closes, and the 8 coins that were on offer must not arrive; the 21 for the flight are
    // already in the balance.
    pw::SceneManager::LoadScene(0);
    Frames(6 * 60);
    pw::RewardedAds::Close();
    Frames(2);
    EXPECT_EQ(Data().player->Money(), paid);
}

TEST_F(RunResultWindowTest, ContinueAndTheBackActionGoHome) {
    for (const bool back : {false, true}) {
        SCOPED_TRACE(back ? "back" : "Continue");
        Select<Data_Map>("explore_meadow");
        Flight(10.56f);
        // Both passes run in one game and expect the same count: the first flight asks, the second
        // must not ask again.
        EXPECT_EQ(pw::StoreReview::RequestCount(), 1) << "the flight asked for a review, once per run of the game";
        if (!back) SaveScreenshot("run_result_flight.png");
        if (back) Key(pw::Key::Back);
        else TapNamed(RunResultWindow::kContinueButton);
        Frames(3);
        EXPECT_EQ(Shown(RunResultWindow::kViewName), nullptr);
        EXPECT_NE(Shown("Window_Home"), nullptr);
    }
}
