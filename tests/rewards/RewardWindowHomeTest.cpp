/*
 * Boots the whole game and drives the reward window from its home screen. The tests award XP or
 * hand over a bundle, let frames pass while windows open, then tap buttons by name and compare the
 * shown texts with the player's money, level and skill points. Each test boots its own game on its
 * own temporary directory. The ad service is reached through static calls and outlives a game, so
 * it is reset both before and after.
 */
#include <string>

#include "core/Data_PlayerInfo.h"
#include "guidance/UIBlink.h"
#include "platform/audio/AudioMixer.h"
#include "platform/runtime/Debug.h"
#include "platform/input/Input.h"
#include "platform/runtime/SceneManager.h"
#include "platform/script/SceneQuery.h"
#include "platform/services/MobileServices.h"
#include "platform/services/RewardedAds.h"
#include "platform/ui/CelebrationBurst.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIView.h"
#include "platform/ui/Theme.h"
#include "platform/ui/UITestSupport.h"
#include "progression/Data_SkillManager.h"
#include "rewards/RewardBundle.h"
#include "rewards/RewardWindowSettings.h"
#include "rewards/UIView_Reward.h"
#include "screens/Game.h"
#include "support/TempDir.h"
#include "support/Screenshot.h"

// The real home screen of a fresh player who earns XP for several levels at once.
class RewardWindowHomeTest : public UITest {
protected:
    // The services are reset before the game is built, so that it boots without anything left over
    // from an earlier test. A failed boot is a fatal failure here, which makes the test framework
    // skip the test body, so the tests can use game without checking it.
    void SetUp() override {
        UITest::SetUp();
        pw::MobileServices::Reset();
        pw::RewardedAds::Reset();
        game = std::make_unique<Game>(GameOptions{dir.Path(), "", 7u, /*consentGiven=*/true});
        std::string error;
        ASSERT_TRUE(game->Boot(&error)) << error;
        Frames(2);
    }
    void TearDown() override {
        // The game is destroyed first, while the base fixture it runs on is still set up.
        game.reset();
        pw::RewardedAds::Reset();
        UITest::TearDown();
    }
    void Shot(const std::string& file) { SaveScreenshot(file); }

    // Declared before game and therefore destroyed after it, since the game works with this
    // directory's path.
    TempDir dir;
    std::unique_ptr<Game> game;
};

TEST_F(RewardWindowHomeTest, AnAwardOfThreeLevelsOpensOneWindowPerLevelAndPaysEachOnce) {
    Data_SkillManager& skills = *game->Data().skills;
    Data_PlayerInfo& player = *game->Data().player;
    // A copy of the list, indexed by level: bundles[2] is what reaching level 2 pays.
    const auto bundles = pw::Resources::Load<RewardWindowSettings>("Data/RewardWindow")->rewards_levelUp;
    const int money = player.Money();
    ASSERT_EQ(skills.player_Level, 1);

    // One XP past the threshold of level 4 makes three levels due at once. Only level 2 is taken
    // now; the other two wait for the window to be closed.
    skills.GiveXP(skills.GetXPFromLevel(4) + 1);
    EXPECT_EQ(skills.player_Level, 2) << "one level at a time";
    Frames(40);
    ASSERT_NE(Shown("Window_Reward"), nullptr);
    EXPECT_EQ(TextOf("Text_RewardTitle"), "Leveled Up");
    EXPECT_EQ(TextOf("Text_Bottom"), "Level 2");
    EXPECT_EQ(TextOf("Text_Coins"), std::to_string(money + bundles[2]->cash)) << "the money bar shows the reward at once";
    Shot("reward_window.png");

    // Each close opens the window of the next level, so the texts run through Level 3 and Level 4.
    for (int level = 3; level <= 4; ++level) {
        TapNamed("Button_CloseReward");
        Frames(40);
        ASSERT_NE(Shown("Window_Reward"), nullptr) << level;
        EXPECT_EQ(TextOf("Text_Bottom"), "Level " + std::to_string(level));
    }
    TapNamed("Button_CloseReward");
    Frames(30);
    EXPECT_EQ(Shown("Window_Reward"), nullptr);
    EXPECT_EQ(skills.player_Level, 4);
    // The exact sum fails both when a level is skipped and when one pays twice.
    EXPECT_EQ(player.Money(), money + bundles[2]->cash + bundles[3]->cash + bundles[4]->cash);
    // Compared without a starting figure, so this also relies on a fresh player having no skill
    // points.
    EXPECT_EQ(skills.player_SkillPoints, bundles[2]->skillPoint + bundles[3]->skillPoint + bundles[4]->skillPoint);
    EXPECT_EQ(Shown("Window_LevelUp"), nullptr) << "the reward window is the one window of a level-up";

    TapNamed("Button_Nav_Shop");
    EXPECT_NE(Shown("Window_Shop"), nullptr) << "the home screen takes taps again";
}

TEST_F(RewardWindowHomeTest, TheBonusOfALevelIsWatchedForOnTheHomeScreen) {
    Data_SkillManager& skills = *game->Data().skills;
    Data_PlayerInfo& player = *game->Data().player;
    const auto bundles = pw::Resources::Load<RewardWindowSettings>("Data/RewardWindow")->rewards_levelUp;
    // Level 3's bonus is cash.
    skills.player_Level = 2;
    // With the level put at 2 by hand, this XP makes level 3 the next one due, and its bundle
    // opens without level 2's coming first.
    skills.player_XP = skills.GetXPFromLevel(3) + 1;
    skills.CheckForLevelUP();
    Frames(40);
    // Read once the window is open, so level 3's own cash is already included and only the bonus
    // can change the figure.
    const int money = player.Money();
    EXPECT_EQ(TextOf("Text_BonusValue"), "Get Bonus");
    TapNamed("Button_Bonus");
    // The countdown in seconds at 60 frames each, with five frames to spare. A countdown of 5
    // seconds would take 305 frames.
    Frames(static_cast<int>(pw::RewardedAds::kDefaultCountdownSeconds * 60) + 5);
    Shot("reward_ad.png");
    TapNamed("AdCloseButton");
    EXPECT_EQ(player.Money(), money + bundles[3]->bonusReward.cash);
    EXPECT_EQ(TextOf("Text_BonusValue"), std::to_string(bundles[3]->bonusReward.cash));
    Frames(5);
    Shot("reward_bonus.png");
}

TEST_F(RewardWindowHomeTest, TheBackActionCollectsLikeTheButtonAndLeavesTheHomePagesAlone) {
    Data_SkillManager& skills = *game->Data().skills;
    TapNamed("Button_Nav_Shop");
    ASSERT_NE(Shown("Window_Shop"), nullptr);
    // XP for level 3 makes two windows due, and each Back press below collects one of them.
    skills.GiveXP(skills.GetXPFromLevel(3) + 1);
    Frames(40);
    ASSERT_EQ(TextOf("Text_Bottom"), "Level 2");

    Key(pw::Key::Back);
    Frames(40);
    ASSERT_NE(Shown("Window_Reward"), nullptr) << "the level still to come opens its window";
    EXPECT_EQ(TextOf("Text_Bottom"), "Level 3");
    Key(pw::Key::Back);
    Frames(30);
    EXPECT_EQ(Shown("Window_Reward"), nullptr);
    EXPECT_EQ(skills.player_Level, 3);
    EXPECT_NE(Shown("Window_Shop"), nullptr) << "the page under the window stayed where it was";
}

// A level gained on the home screen: confetti and a chime while the window opens, a clean log when
// the home screen is built again around the unspent point, which blinks once the skill page opens.
TEST_F(RewardWindowHomeTest, ALevelUpCelebratesAndLogsNoWarning) {
    Data_SkillManager& skills = *game->Data().skills;
    pw::AudioMixer& mixer = pw::AudioMixer::Instance();
    // Cleared before the XP is given, so that the single chime counted below belongs to this
    // level-up.
    mixer.ResetPlayCounts();
    // Captures from here to the end of the test, so the warning check covers the window as well as
    // the rebuilt home screen.
    pw::LogCapture log;
    skills.GiveXP(skills.GetXPFromLevel(2) + 1);
    Frames(20);
    ASSERT_NE(Shown("Window_Reward"), nullptr);
    const pw::CelebrationBurst* burst = Shown("Burst_Celebration")->GetComponent<pw::CelebrationBurst>();
    ASSERT_NE(burst, nullptr);
    EXPECT_TRUE(burst->IsPlaying()) << "the window opens with a burst";
    EXPECT_EQ(mixer.PlayCount("levelup"), 1);
    Shot("celebration_level_up.png");
    Frames(80);
    EXPECT_FALSE(burst->IsPlaying()) << "the burst is short";

    TapNamed("Button_CloseReward");
    Frames(30);
    pw::SceneManager::LoadScene(0);  // home again, as after a duel, with the point still unspent
    Frames(5);
    TapNamed("Button_Nav_Skills");
    Frames(30);
    ASSERT_GT(skills.player_SkillPoints, 0);
    const pw::GameObject* badge = Shown("SkillpointNotification");
    ASSERT_NE(badge, nullptr);
    EXPECT_TRUE(badge->GetComponent<UIBlink>()->Task_Blink.IsRunning()) << "the point blinks on the page that shows it";
    // The message after the check is evaluated only when the check fails, so front() is not called
    // on an empty list.
    EXPECT_TRUE(log.Warnings().empty()) << log.Warnings().front();
}

// A won duel's bundle opens the same window with the same burst, and its coins ring.
TEST_F(RewardWindowHomeTest, AWonBundleCelebratesWithCoins) {
    pw::AudioMixer& mixer = pw::AudioMixer::Instance();
    mixer.ResetPlayCounts();
    UIView_Reward* window = pw::SceneQuery::Find("Window_Reward")->GetComponent<UIView_Reward>();
    // Shown by hand and then given its bundle, with no XP awarded, which is why the level chime
    // must stay at zero.
    window->gameObject().GetComponent<pw::UIView>()->Show();
    window->A_CustomReward(pw::Resources::Load<RewardBundle>("Rewards/Duels/Reward_Duel_Rookie"));
    Frames(20);
    EXPECT_TRUE(Shown("Burst_Celebration")->GetComponent<pw::CelebrationBurst>()->IsPlaying());
    EXPECT_GE(mixer.PlayCount("coins"), 1);
    EXPECT_EQ(mixer.PlayCount("levelup"), 0) << "no level was gained";
    Shot("celebration_duel_won.png");
}
