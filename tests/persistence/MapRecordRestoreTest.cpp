/*
 * Checks how saved map records are matched to the maps of a catalogue whose order or content may
 * have changed. Each case is turned into a catalogue and a list of records, RestoreMaps is run on
 * them, and the unlocked flag of each map is compared with the expected one.
 */
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "modes/Data_MapDataManager.h"
#include "modes/Data_Map_Fight.h"
#include "persistence/SaveRecordParts.h"

namespace {

// Each map of the catalogue takes at most one record: its own by key, or else one by position.
struct SavedMap {
    std::string key;
    bool unlocked;
};

struct MapCase {
    const char* what;
    std::vector<std::string> live;    // keys of the catalogue's maps, in catalogue order
    std::vector<SavedMap> records;    // the save's map records, in save order
    std::vector<bool> unlockedAfter;  // per catalogue map
    // Set to true where a map without a record would otherwise look the same as one that was given
    // a locked record.
    bool startUnlocked = false;       // what a map that takes no record keeps
};

void PrintTo(const MapCase& c, std::ostream* out) { *out << c.what; }

class MapRestoreTest : public ::testing::TestWithParam<MapCase> {};

TEST_P(MapRestoreTest, EveryMapTakesItsOwnRecordOrAtMostOneByPosition) {
    const MapCase& c = GetParam();
    Data_MapDataManager maps;
    for (const std::string& key : c.live) {
        auto map = std::make_shared<Data_Map_Fight>();
        map->key = key;
        map->unlocked = c.startUnlocked;
        maps.allMaps.push_back(map);
    }
    std::vector<Saveable_MapInfo_v1> records;
    for (const SavedMap& saved : c.records) {
        Saveable_MapInfo_v1 record;
        record.key = saved.key;
        record.boolean_1 = saved.unlocked;
        records.push_back(record);
    }

    SaveRecordParts::RestoreMaps(records, maps);

    // The loop indexes both lists with one counter, so it must not run when their lengths differ.
    ASSERT_EQ(c.unlockedAfter.size(), maps.allMaps.size());
    for (std::size_t i = 0; i < maps.allMaps.size(); ++i) {
        EXPECT_EQ(maps.allMaps[i]->unlocked, c.unlockedAfter[i]) << c.what << ": map " << maps.allMaps[i]->key;
    }
}

// In the first case B takes its record by key. X stands at position 1, where B is already served,
// so X is dropped. C stands at position 0, but the record there is B's, so C stays locked.
INSTANTIATE_TEST_SUITE_P(
    Maps, MapRestoreTest,
    ::testing::Values(
        MapCase{"a record of a lost map at the position of a map restored by key", {"C", "B"},
                {{"B", true}, {"X", false}}, {false, true}},
        MapCase{"the same, with the lost map's record first", {"B", "C"}, {{"X", false}, {"B", true}},
                {true, true}, true},
        MapCase{"a lost map's record still lands on a map that has no record of its own", {"C", "B"},
                {{"X", true}, {"B", false}}, {true, false}},
        MapCase{"records in catalogue order", {"A", "B"}, {{"A", true}, {"B", false}}, {true, false}},
        MapCase{"records in another order follow their keys", {"B", "A"}, {{"A", true}, {"B", false}},
                {false, true}},
        MapCase{"unknown keys fall back to their positions", {"A", "C"}, {{"X", true}, {"Y", false}},
                {true, false}, true},
        MapCase{"a second record of one map is not applied", {"A", "B"}, {{"A", true}, {"A", false}},
                {true, false}},
        MapCase{"records beyond the catalogue are ignored", {"A"}, {{"X", true}, {"Y", false}}, {true}}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

} // namespace
