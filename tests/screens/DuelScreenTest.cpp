/*
 * Plays the duel screen without the rest of the game: scores are written straight into the
 * components of the Duel object, events are sent on the bus, and the outcome is read from windows,
 * shared data and the save file. The fixture loads the data and selects a map before a test opens
 * the scene, because the scene is built from them. Home is replaced by a scene that merely counts
 * its loads, so leaving the duel shows up in homeLoads.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Data_InventoryManager.h"
#include "core/Data_PlayerInfo.h"
#include "modes/BotManager_Duel.h"
#include "modes/Data_ContestantSimplified.h"
#include "modes/Data_MapDataManager.h"
#include "modes/Data_MapProgressInfo.h"
#include "modes/Data_Map_Fight.h"
#include "modes/ExhaledCloudAmount.h"
#include "modes/UI_View_Verdict.h"
#include "persistence/SaveData_v2.h"
#include "persistence/SaveRecordCodec.h"
#include "platform/runtime/Debug.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/SceneManager.h"
#include "platform/runtime/UIEventBus.h"
#include "platform/services/GameServices.h"
#include "platform/services/MobileServices.h"
#include "platform/storage/FileArea.h"
#include "progression/Data_SkillManager.h"
#include "rewards/Data_Collectibles.h"
#include "rewards/RewardBundle.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/UIView.h"
#include "screens/DuelScreen.h"
#include "screens/GameData.h"
#include "screens/HomeScreen.h"
#include "screens/ScreenStartup.h"
#include "support/RuntimeTest.h"
#include "support/TempDir.h"

namespace {

using pw::GameObject;
using pw::SceneManager;

class DuelScreenTest : public RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        // The player has answered the consent dialog, so ads and game services run.
        pw::MobileServices::Initialize();
        pw::UIEventBus::ClearSent();
        pw::FileArea::SetPersistentDataPath(dir.Path());
        data = GameData::Load();
        data.maps->Warmup();
        for (const auto& map : data.maps->allMaps) {
            // The selected map decides the contestant, and the tests below expect the rookie.
            if (map->key == "duel_backyard") data.maps->SetSelectedMap(map);
        }
        // The callback holds this fixture's address, so it has to be registered anew for each
        // test; one left from an earlier test would count into a destroyed object.
        SceneManager::RegisterScene(HomeScreen::kBuildIndex, "Home", [this](pw::Scene&) { ++homeLoads; });
        ScreenStartup::Register(DuelScreen::kBuildIndex, "Duel", data, DuelScreen::Build);
    }

    // Takes the first object of that name in the active scene. The result is null when no root
    // holds one, which the loop that closes the reward windows relies on.
    template <class T>
    static T* Find(const std::string& name) {
        for (const auto& root : SceneManager::ActiveScene().RootObjects()) {
            if (GameObject* found = root->FindDeep(name)) return found->GetComponent<T>();
        }
        return nullptr;
    }

    TempDir dir;
    GameData data;
    int homeLoads = 0;
};

} // namespace

TEST_F(DuelScreenTest, OpeningStartsARunAndSpawnsTheContestantWithItsAnimations) {
    // Fakes the leftovers of an earlier run, so that zeros after the load show the screen cleared
    // them.
    data.progress->distance = 12;
    data.progress->collected_coins = 5;
    SceneManager::LoadSceneNow(DuelScreen::kBuildIndex);
    Frames(1);
    EXPECT_EQ(data.progress->distance, 0);
    EXPECT_EQ(data.progress->collected_coins, 0);
    BotManager_Duel* bot = Find<BotManager_Duel>("Duel");
    ASSERT_NE(bot, nullptr);
    ASSERT_TRUE(bot->BotObj);
    EXPECT_EQ(bot->contestant->key, "contestant_rookie");
    ASSERT_TRUE(bot->Bot_Animator);
    for (const char* state : {"Idle", "Inhale", "StopInhale", "Exhale", "BackToIdle"}) {
        EXPECT_TRUE(bot->Bot_Animator->HasState(state)) << state;
    }
    bot->Inhale();
    Frames(90);
    EXPECT_GT(bot->BotObj->transform().localScale.y, 1.05f);
    bot->BackToIdle();
    Frames(60);
    EXPECT_EQ(bot->Bot_Animator->CurrentState(), "Idle");
    EXPECT_FLOAT_EQ(bot->BotObj->transform().localScale.y, 1.0f);
}

TEST_F(DuelScreenTest, TheVerdictOpensOnItsEventAndALossOffersTheWayHome) {
    SceneManager::LoadSceneNow(DuelScreen::kBuildIndex);
    Frames(1);
    ExhaledCloudAmount* amounts = Find<ExhaledCloudAmount>("Duel");
    ASSERT_NE(amounts, nullptr);
    amounts->score_bot = 4.5f;
    amounts->score_player = 1.5f;
    // The scores have to be in place before this event, since the verdict is worked out from them.
    // Sending it by hand skips the turns of the duel.
    pw::UIEventBus::Send("GoToVerdict");
    Frames(2);
    pw::UIView* verdictView = pw::UIView::Find("Window_Verdict");
    ASSERT_NE(verdictView, nullptr);
    EXPECT_TRUE(verdictView->IsVisible());
    UI_View_Verdict* verdict = Find<UI_View_Verdict>("Window_Verdict");
    ASSERT_NE(verdict, nullptr);
    // The rookie's referees give full marks at 6.
    EXPECT_EQ(verdict->maxScore, 6);
    ASSERT_EQ(verdict->referees.size(), 3u);
    Frames(9 * 60);
    // 4.5 is three quarters of the 6 that earns full marks, and 1.5 is one quarter. The ratings
    // come out as 7 and 2, so three referees make 3 * 7 = 21 against 3 * 2 = 6.
    EXPECT_EQ(verdict->finalScore_Bot, 21) << "rating 7 from each of three referees";
    EXPECT_EQ(verdict->finalScore_player, 6) << "rating 2";
    pw::UIView* lost = pw::UIView::Find("Window_Lost");
    ASSERT_NE(lost, nullptr);
    EXPECT_TRUE(lost->IsVisible());
    Find<pw::Button>("Button_BackHome")->Click();
    Frames(1);
    EXPECT_EQ(homeLoads, 1);
}

TEST_F(DuelScreenTest, TheBackActionReturnsHomeFromAnyStage) {
    SceneManager::LoadSceneNow(DuelScreen::kBuildIndex);
    Frames(1);
    Find<pw::Button>("Button_Back")->Click();
    Frames(1);
    EXPECT_EQ(homeLoads, 1);
}

TEST_F(DuelScreenTest, AWinGrantsTheContestantsBundleOnceAndClosingTheRewardGoesHome) {
    pw::GameServices::Reset();
    // The shared data as the home screen leaves it, so a save can be built.
    data.inventory->Warmup();
    data.skills->LoadResources_allSkills();
    data.collectibles->Warmup();
    data.player->Warmup();
    SceneManager::LoadSceneNow(DuelScreen::kBuildIndex);
    Frames(1);
    BotManager_Duel* bot = Find<BotManager_Duel>("Duel");
    ASSERT_NE(bot, nullptr);
    const auto bundle = bot->contestant->reward;
    ASSERT_NE(bundle, nullptr);
    // The rookie's bundle names no achievement; one set here is unlocked with the win.
    bundle->achievementID = "Beat the Rookie";
    pw::GameServices::DefineAchievement("Beat the Rookie");
    // Read before the verdict, so the totals below must be these plus exactly one bundle; a second
    // grant would break them.
    const int money = data.player->Money();
    const int xp = data.skills->player_XP;
    ExhaledCloudAmount* amounts = Find<ExhaledCloudAmount>("Duel");
    amounts->score_bot = 3;
    amounts->score_player = 12;
    pw::UIEventBus::Send("GoToVerdict");
    Frames(9 * 60);
    pw::UIView* rewardView = pw::UIView::Find("Window_Reward");
    ASSERT_NE(rewardView, nullptr);
    EXPECT_TRUE(rewardView->IsVisible());
    EXPECT_FALSE(pw::UIView::Find("Window_Lost")->IsVisible());
    EXPECT_EQ(data.player->Money(), money + bundle->cash);
    EXPECT_EQ(data.skills->player_XP, xp + bundle->xp);
    EXPECT_TRUE(pw::GameServices::IsUnlocked("Beat the Rookie"));
    // The pointer leads to the contestant's own reward and not to a copy, so the achievement set
    // above is taken off again.
    bundle->achievementID.clear();
    // Decoding the file directly shows what is on disk, whatever the data in memory says.
    const auto saved = pw::FileArea::ReadAllBytes(dir.File("save_1"));
    ASSERT_TRUE(saved) << "the reward is saved as it is granted";
    const auto record = std::dynamic_pointer_cast<SaveData_v2>(SaveRecordCodec::Decode(*saved).record);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->player_coins, money + bundle->cash);
    EXPECT_EQ(record->player_XP, xp + bundle->xp);

    // Collecting closes the window, after any level-ups the XP brought, and goes home.
    for (int i = 0; i < 40 && homeLoads == 0; ++i) {
        // While a window is opening or closing there may be no button to find, and the turn then
        // just runs its 30 frames. Forty turns bound the loop if home is never reached.
        if (pw::Button* close = Find<pw::Button>("Button_CloseReward")) close->Click();
        Frames(30);
    }
    EXPECT_EQ(homeLoads, 1);
}
