/*
 * Loads the map manager asset and checks the maps it lists: how many there are of each kind, their
 * keys and screens, and how the duels and races build up. The fixture loads and warms up the
 * manager before every test, and the tests then pick one kind out of allMaps. That selection keeps
 * the manager's order, so the duel and race tests compare a map with its predecessor in the list,
 * and reordering the asset can fail them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

#include "modes/Data_MapDataManager.h"
#include "modes/Data_MapProgressInfo.h"
#include "modes/Data_Map_Explore.h"
#include "modes/Data_Map_Fight.h"
#include "modes/Data_Map_Race.h"
#include "platform/runtime/Debug.h"
#include "platform/runtime/Resources.h"
#include "progression/TempContent.h"

namespace {

// Build indexes of the screens.
constexpr int kDuelScene = 2;
constexpr int kRaceScene = 3;
constexpr int kExploreScene = 4;

// Maps of another kind cast to null and are skipped. The result shares ownership with the manager
// and keeps its order, which the comparisons with the previous map depend on.
template <class T>
std::vector<std::shared_ptr<T>> OfKind(const std::vector<std::shared_ptr<Data_Map>>& maps) {
    std::vector<std::shared_ptr<T>> out;
    for (const auto& map : maps) {
        if (auto kind = std::dynamic_pointer_cast<T>(map)) out.push_back(kind);
    }
    return out;
}

// Folds six values into one number so that two contestants can be compared. A skill point weighs
// ten performance points: performance values of 5, 5 and 5 with skills of 1, 1 and 1 give 15 + 30
// = 45.
int Strength(const Data_ContestantSimplified& c) {
    return c.vapePerf_speed + c.vapePerf_disp + c.vapePerf_amount + 10 * (c.skill_speed + c.skill_disp + c.skill_amount);
}

class MapContent : public ::testing::Test {
protected:
    void SetUp() override {
        manager = pw::Resources::Load<Data_MapDataManager>("Data/MapDataManager");
        // The capture begins after the load, so the check covers what Warmup logs.
        pw::LogCapture log;
        manager->Warmup();
        EXPECT_TRUE(log.Errors().empty());
    }

    // Being a member, it is constructed before SetUp loads the asset, and as the first member it
    // is destroyed after the manager pointer.
    ShippedContent content;
    std::shared_ptr<Data_MapDataManager> manager;
};

} // namespace

TEST_F(MapContent, MapsByKindWithTheirScreensAndUniqueKeys) {
    EXPECT_EQ(OfKind<Data_Map_Fight>(manager->allMaps).size(), 3u);
    EXPECT_EQ(OfKind<Data_Map_Race>(manager->allMaps).size(), 3u);
    EXPECT_EQ(OfKind<Data_Map_Explore>(manager->allMaps).size(), 2u);
    // With 3, 3 and 2 maps of the known kinds, a total of 8 leaves no room for a null entry or
    // another kind.
    ASSERT_EQ(manager->allMaps.size(), 8u);

    std::set<std::string> keys;
    for (const auto& map : manager->allMaps) {
        EXPECT_TRUE(keys.insert(map->key).second) << "duplicate key " << map->key;
        EXPECT_FALSE(map->mapTitle.empty()) << map->key;
        EXPECT_TRUE(map->mapIcon.path.starts_with("Art/Maps/")) << map->key;
        const int scene = map->mapType == Data_Map::MapType::Fight  ? kDuelScene
                          : map->mapType == Data_Map::MapType::Race ? kRaceScene
                                                                    : kExploreScene;
        EXPECT_EQ(map->sceneID, scene) << map->key;
        // A locked map tells the player when it opens.
        if (!map->unlocked) {
            EXPECT_GT(map->lvlUnlock, 0) << map->key;
        }
    }
    for (auto type : {Data_Map::MapType::Explore, Data_Map::MapType::Fight, Data_Map::MapType::Race}) {
        bool playable = false;
        for (const auto& map : manager->allMaps) playable = playable || (map->mapType == type && map->unlocked);
        EXPECT_TRUE(playable) << "every kind has a map open from the start";
    }
}

TEST_F(MapContent, ContestantsGrowStrongerFromDuelToDuel) {
    const auto duels = OfKind<Data_Map_Fight>(manager->allMaps);
    for (std::size_t i = 0; i < duels.size(); ++i) {
        const auto& c = duels[i]->contestant;
        // This has to stop the test, because the next round dereferences this contestant as the
        // weaker one.
        ASSERT_NE(c, nullptr) << duels[i]->key;
        EXPECT_NE(c->reward, nullptr) << c->key;
        EXPECT_GT(c->maxScoreForVoting, 0.0f) << c->key;
        EXPECT_GT(c->inhaleScore, 0.0f) << c->key;
        // The first duel has no predecessor. From the second on, strength, voting maximum and
        // unlock level must rise, while the inhale and exhale scores may stay equal.
        if (i == 0) continue;
        const auto& weaker = *duels[i - 1]->contestant;
        EXPECT_GT(Strength(*c), Strength(weaker)) << c->key;
        EXPECT_GE(c->exhaleScore, weaker.exhaleScore) << c->key;
        EXPECT_GE(c->inhaleScore, weaker.inhaleScore) << c->key;
        EXPECT_GT(c->maxScoreForVoting, weaker.maxScoreForVoting) << c->key;
        EXPECT_GT(duels[i]->lvlUnlock, duels[i - 1]->lvlUnlock) << duels[i]->key;
    }
}

TEST_F(MapContent, RacesGrowLongerAndPayForTheirTime) {
    const auto races = OfKind<Data_Map_Race>(manager->allMaps);
    for (std::size_t i = 0; i < races.size(); ++i) {
        const auto& race = *races[i];
        EXPECT_GT(race.distance, 0) << race.key;
        EXPECT_GT(race.timeForBestReward, 0.0f) << race.key;
        EXPECT_GT(race.coinForBestTime, 0.0f) << race.key;
        EXPECT_GT(race.xpForBestTime, 0) << race.key;
        EXPECT_FLOAT_EQ(race.highscore, 0.0f) << race.key;
        if (i > 0) {
            EXPECT_GT(race.distance, races[i - 1]->distance) << race.key;
        }
    }
}

TEST_F(MapContent, ExplorationMapsHaveAWorldAndPayMoreTheFurtherTheCloudGoes) {
    for (const auto& map : OfKind<Data_Map_Explore>(manager->allMaps)) {
        EXPECT_FALSE(map->template_world.empty()) << map->key;
        EXPECT_GT(map->coinPer1Meter, 0.0f) << map->key;
        // With fewer than two keys the loop below would compare nothing and pass without checking
        // the curve.
        ASSERT_GE(map->xpCurve.Keys().size(), 2u) << map->key;
        EXPECT_FLOAT_EQ(map->xpCurve.Evaluate(0.0f), 0.0f) << map->key;
        for (std::size_t k = 1; k < map->xpCurve.Keys().size(); ++k) {
            EXPECT_GT(map->xpCurve.Keys()[k].value, map->xpCurve.Keys()[k - 1].value) << map->key;
        }
    }
}

TEST_F(MapContent, TheRunProgressAssetStartsEmpty) {
    const auto progress = pw::Resources::Load<Data_MapProgressInfo>("Data/MapProgressInfo");
    EXPECT_FLOAT_EQ(progress->distance, 0.0f);
    EXPECT_EQ(progress->collected_coins + progress->collected_PC + progress->collected_XP, 0);
}
