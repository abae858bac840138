/*
 * Loads map assets from a temporary content folder and checks how the manager collects them and
 * how each kind of map reads its JSON. WriteMaps supplies the content, Warmup fills allMaps once,
 * and OnAfterDeserialize puts the manager back to its unloaded state. Assets are shared by path,
 * so several checks compare object identity and not just values.
 */
#include <gtest/gtest.h>

#include "modes/Data_MapDataManager.h"
#include "modes/Data_Map_Explore.h"
#include "modes/Data_Map_Fight.h"
#include "modes/Data_Map_Race.h"
#include "platform/runtime/ContentReader.h"
#include "platform/runtime/Debug.h"
#include "platform/runtime/Resources.h"
#include "progression/TempContent.h"
#include "rewards/RewardBundle.h"

namespace {

// Writes one map of each kind, plus the contestant and reward that the fight map reaches by path.
// The A, B and C prefixes fix the folder order, and the tests index allMaps by it. The contestant
// also lies below Maps, yet it must not turn up among the three maps.
void WriteMaps(const TempContent& content) {
    content.Write("Data/MapDataManager", R"({"class": "Data_MapDataManager"})");
    content.Write("Maps/Contestants/Bot", R"({"class": "Data_ContestantSimplified", "key": "bot",
        "vapePerf_speed": 50, "reward": "Rewards/Duels/Reward_Bot", "maxScoreForVoting": 15})");
    content.Write("Rewards/Duels/Reward_Bot", R"({"class": "RewardBundle", "type": "other", "cash": 40})");
    content.Write("Maps/A_Explore", R"({"class": "Data_Map_Explore", "key": "explore", "mapTitle": "Meadow",
        "unlocked": true, "sceneID": 4, "mapIcon": "Art/Maps/meadow.svg", "color_camBackground": [0.1, 0.2, 0.3, 1],
        "template_world": "Prefabs/Worlds/World_Meadow", "coinPer1Meter": 1.5,
        "xpCurve": [{"time": 0, "value": 0}, {"time": 10, "value": 20}]})");
    content.Write("Maps/B_Fight", R"({"class": "Data_Map_Fight", "key": "duel", "lvlUnlock": 5, "sceneID": 2,
        "contestant": "Maps/Contestants/Bot"})");
    content.Write("Maps/C_Race", R"({"class": "Data_Map_Race", "key": "race", "sceneID": 3, "distance": 40,
        "timeForBestReward": 12.5, "coinForBestTime": 60, "xpForBestTime": 2})");
}

} // namespace

TEST(Data_MapDataManager, WarmupLoadsEveryKindOfMapOnceInFolderOrder) {
    TempContent content;
    WriteMaps(content);
    const auto manager = pw::Resources::Load<Data_MapDataManager>("Data/MapDataManager");
    EXPECT_TRUE(manager->DontUnload());

    pw::LogCapture log;
    manager->Warmup();
    ASSERT_EQ(manager->allMaps.size(), 3u);
    EXPECT_EQ(manager->allMaps[0]->mapType, Data_Map::MapType::Explore);
    EXPECT_EQ(manager->allMaps[1]->mapType, Data_Map::MapType::Fight);
    EXPECT_EQ(manager->allMaps[2]->mapType, Data_Map::MapType::Race);
    EXPECT_TRUE(manager->warmedup);
    EXPECT_EQ(manager->selectedMap, nullptr);
    EXPECT_EQ(log.Count("Warming Up Data_OtherDataManager"), 1);

    // Taking one map out makes a second load visible: if Warmup ran in full again the list would
    // be back at three, but it stays at two and the log line is not repeated.
    manager->allMaps.pop_back();
    manager->Warmup();
    EXPECT_EQ(manager->allMaps.size(), 2u);
    EXPECT_EQ(log.Count("Warming Up Data_OtherDataManager"), 1);

    // Loading again on purpose gives the same map objects, so their run state is kept.
    const auto explore = manager->allMaps[0];
    // Unlike Warmup, this loads even when warmedup is set. It refills the list and does not append
    // to it: the two maps left become three, not five.
    manager->LoadResources_AllMaps();
    ASSERT_EQ(manager->allMaps.size(), 3u);
    EXPECT_EQ(manager->allMaps[0], explore);
}

TEST(Data_MapDataManager, AReloadedAssetStartsWithoutMapsOrSelection) {
    TempContent content;
    WriteMaps(content);
    const auto manager = pw::Resources::Load<Data_MapDataManager>("Data/MapDataManager");
    manager->Warmup();
    manager->SetSelectedMap(manager->allMaps[1]);
    EXPECT_EQ(manager->selectedMap, manager->allMaps[1]);

    // Called directly to play the part of a reload. The flag has to be cleared together with the
    // list, or the next Warmup would return early and leave the manager without maps.
    manager->OnAfterDeserialize();
    EXPECT_TRUE(manager->allMaps.empty());
    EXPECT_FALSE(manager->warmedup);
    EXPECT_EQ(manager->selectedMap, nullptr);
    manager->Warmup();
    EXPECT_EQ(manager->allMaps.size(), 3u);
}

TEST(Data_Map, EachKindReadsItsFieldsAndSetsItsOwnType) {
    TempContent content;
    WriteMaps(content);
    const auto explore = pw::Resources::Load<Data_Map_Explore>("Maps/A_Explore");
    EXPECT_EQ(explore->mapType, Data_Map::MapType::Explore);
    EXPECT_EQ(explore->mapTitle, "Meadow");
    EXPECT_TRUE(explore->unlocked);
    EXPECT_EQ(explore->mapIcon.path, "Art/Maps/meadow.svg");
    EXPECT_EQ(explore->color_camBackground, (pw::Color{0.1f, 0.2f, 0.3f, 1.0f}));
    EXPECT_EQ(explore->template_world, "Prefabs/Worlds/World_Meadow");
    // Time 5 is halfway between the keys (0, 0) and (10, 20), which gives 10.
    EXPECT_FLOAT_EQ(explore->xpCurve.Evaluate(5.0f), 10.0f);
    // The JSON has no highscore, so this is the field's default and not a value that was read.
    EXPECT_FLOAT_EQ(explore->highscore, 0.0f);

    const auto fight = pw::Resources::Load<Data_Map_Fight>("Maps/B_Fight");
    EXPECT_EQ(fight->mapType, Data_Map::MapType::Fight);
    // B_Fight leaves out the unlocked key, and a map without it starts locked.
    EXPECT_FALSE(fight->unlocked);
    EXPECT_EQ(fight->lvlUnlock, 5);
    ASSERT_NE(fight->contestant, nullptr);
    // Loading the same path again returns the same object, so a change made to the contestant
    // through one map is seen by everyone who loads it.
    EXPECT_EQ(fight->contestant, pw::Resources::Load<Data_ContestantSimplified>("Maps/Contestants/Bot"));
    EXPECT_EQ(fight->contestant->reward, pw::Resources::Load<RewardBundle>("Rewards/Duels/Reward_Bot"));
    EXPECT_FLOAT_EQ(fight->contestant->maxScoreForVoting, 15.0f);

    const auto race = pw::Resources::Load<Data_Map_Race>("Maps/C_Race");
    EXPECT_EQ(race->mapType, Data_Map::MapType::Race);
    EXPECT_EQ(race->distance, 40);
    EXPECT_FLOAT_EQ(race->timeForBestReward, 12.5f);
    EXPECT_EQ(race->xpForBestTime, 2);
    // C_Race names no contestant, which is allowed and leaves the pointer null. Only a named
    // contestant that cannot be found is an error.
    EXPECT_EQ(race->contestant, nullptr);
}

TEST(Data_Map, TheKindIsTheClassNotAnAuthoredType) {
    TempContent content;
    content.Write("Maps/Wrong", R"({"class": "Data_Map_Race", "mapType": "Fight"})");
    // Loading through the base type still builds the class named in the JSON. A mapType key is
    // refused outright, not ignored, so content cannot contradict its class.
    EXPECT_THROW(pw::Resources::Load<Data_Map>("Maps/Wrong"), pw::ContentError);
}

TEST(Data_Map, AMissingContestantNamesTheFileAndKey) {
    TempContent content;
    content.Write("Maps/Duel", R"({"class": "Data_Map_Fight", "contestant": "Maps/Contestants/Nobody"})");
    try {
        // The reference is resolved while the map loads, so a bad path shows up here and not when
        // the duel starts.
        pw::Resources::Load<Data_Map>("Maps/Duel");
        FAIL() << "a missing contestant must be refused";
    } catch (const pw::ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("key 'contestant'"), std::string::npos) << e.what();
    }
}
