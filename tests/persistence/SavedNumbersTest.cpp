/*
 * Boots a game, gives it one item of five kinds and shuts it down, then decodes its save,
 * overwrites fields with NaN, infinities and extreme integers, and encodes it back to the same
 * path. A second game boots from that save and runs for half a second before its state is checked.
 * The cases come from one table that pairs an edit of the record with a check of the restored
 * game. The edits share a single record, so two entries must not write the same field.
 * Process-wide state is reset between the two games, which leaves the save folder as the link
 * between them.
 */
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/Data_InventoryManager.h"
#include "core/Data_PlayerInfo.h"
#include "core/Data_Time.h"
#include "core/Item_Battery.h"
#include "core/Item_Coil.h"
#include "core/Item_Cotton.h"
#include "core/Item_Liquid.h"
#include "core/Item_Tank.h"
#include "modes/Data_MapDataManager.h"
#include "modes/Data_Map_Explore.h"
#include "modes/Data_Map_Race.h"
#include "persistence/SaveData_v2.h"
#include "persistence/SaveRecordCodec.h"
#include "persistence/SaveRecordFixtures.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/Resources.h"
#include "platform/services/MobileServices.h"
#include "platform/storage/FileArea.h"
#include "progression/Data_SkillManager.h"
#include "screens/Game.h"
#include "support/TempDir.h"

namespace {

constexpr int kIntMax = std::numeric_limits<int>::max();
constexpr int kIntMin = std::numeric_limits<int>::min();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// One absurd value written into a save and what the game restores from it.
struct AbsurdValue {
    // Printed through SCOPED_TRACE, so a failed check can be traced to its entry.
    const char* what;
    // Edits the decoded record in place; the entries' edits are applied before the record is
    // encoded once.
    std::function<void(SaveData_v2&)> write;
    // Runs against the second game after its first frames, not straight after loading.
    std::function<void(const GameData&)> check;
};

// Returns a reference into the record, to the first item whose typeString matches. Adding to the
// same list may move its items, so look the item up again rather than keep the reference across a
// push_back. A missing kind throws, which ends the test with the kind's name.
Saveable_Item_v1& Owned(SaveData_v2& record, const std::string& kind) {
    for (auto& list : record.inventory) {
        for (auto& item : list) {
            if (item.typeString == kind) return item;
        }
    }
    throw std::runtime_error("the save holds no " + kind);
}

// Looks only at the front item of the list. The result is null when the kind has no list, the list
// is empty, or the item is not a Kind.
template <class Kind>
std::shared_ptr<Kind> Restored(const GameData& data, const std::string& kind) {
    const auto* list = data.inventory->inventoryItems.Find(kind);
    if (!list || list->empty()) return nullptr;
    return std::dynamic_pointer_cast<Kind>(list->front());
}

// Index 1 is the same entry that the first game cloned into the inventory, so its values are the
// ones a restored item should fall back to.
template <class Kind>
std::shared_ptr<Kind> Catalogue(const GameData& data, const std::string& kind) {
    return std::dynamic_pointer_cast<Kind>(data.inventory->GetItemFromTypeAndIndex(kind, 1));
}

// An unknown key throws from at() instead of adding an empty skill.
const Data_Skill& Skill(const GameData& data, const std::string& key) { return *data.skills->allSkills.at(key); }

std::vector<AbsurdValue> AbsurdValues() {
    return {
        {"the largest level", [](SaveData_v2& r) { r.player_level = kIntMax; },
         [](const GameData& d) { EXPECT_EQ(d.skills->player_Level, d.skills->GetLevelFromXP(kIntMax)) << "the highest level XP can reach"; }},
        {"XP beyond any level", [](SaveData_v2& r) { r.player_XP = kIntMax; },
         [](const GameData& d) { EXPECT_EQ(d.skills->player_XP, kIntMax); }},
        {"negative skill points", [](SaveData_v2& r) { r.player_skillPoints = kIntMin; },
         [](const GameData& d) { EXPECT_EQ(d.skills->player_SkillPoints, 0); }},
        {"negative coins", [](SaveData_v2& r) { r.player_coins = -50; },
         [](const GameData& d) { EXPECT_EQ(d.player->Money(), 0); }},
        {"negative premium coins", [](SaveData_v2& r) { r.player_pcoins = kIntMin; },
         [](const GameData& d) { EXPECT_EQ(d.player->PremiumCoins(), 0); }},
        {"a negative XP boost", [](SaveData_v2& r) { r.xpBoost = -300; },
         [](const GameData& d) { EXPECT_EQ(d.skills->xpBoost, 0); }},
        {"dates that are no dates", [](SaveData_v2& r) { r.nextSpinDate = kNaN; r.xpEndDate = -kInf; r.nextDiscount = kInf; },
         [](const GameData& d) {
             // NaN, minus infinity and plus infinity are each expected to end as 0, not as the
             // nearest usable date.
             EXPECT_EQ(d.time->nextSpinDate, 0.0);
             EXPECT_EQ(d.time->xpBoostEndDate, 0.0);
             EXPECT_EQ(d.time->chargeDate, 0.0);
         }},
        {"skill levels beyond both ends", [](SaveData_v2& r) { r.skills[0].level = kIntMax; r.skills[1].level = kIntMin; },
         [](const GameData& d) {
             // The edit addresses skills by position and the check by key, so this relies on the
             // save listing speed first and dispersion second.
             EXPECT_EQ(Skill(d, "speed").level, Skill(d, "speed").max_level);
             EXPECT_EQ(Skill(d, "dispersion").level, Skill(d, "dispersion").min_level);
         }},
        {"highscores that are no numbers or below none",
         [](SaveData_v2& r) {
             const float absurd[] = {kNaN, -kInf, kInf, -5.0f};
             // Cycles through the four values: map 0 gets NaN, map 1 minus infinity, map 2
             // infinity, map 3 -5, and map 4 starts again with NaN.
             for (std::size_t i = 0; i < r.maps.size(); ++i) r.maps[i].floatVariable_1 = absurd[i % 4];
         },
         [](const GameData& d) {
             for (const auto& map : d.maps->allMaps) {
                 // The cast picks the map type, since the highscore is read from the derived
                 // classes; a map of neither type is passed over.
                 if (const auto* explore = dynamic_cast<const Data_Map_Explore*>(map.get())) {
                     EXPECT_EQ(explore->highscore, 0.0f) << map->key;
                 }
                 if (const auto* race = dynamic_cast<const Data_Map_Race*>(map.get())) {
                     EXPECT_EQ(race->highscore, 0.0f) << map->key;
                 }
             }
         }},
        {"items the catalogue cannot have",
         [](SaveData_v2& r) {
             // Both extremes of int are tried, because arithmetic on either one can overflow in
             // the opposite direction.
             r.inventory[1].push_back(save_fixtures::Item(kIntMin, "mod", 1, 0.0f, 0.0f));
             r.inventory[1].push_back(save_fixtures::Item(kIntMax, "mod", 1, 0.0f, 0.0f));
         },
         [](const GameData& d) { EXPECT_TRUE(d.inventory->inventoryItems.Find("mod")->empty()); }},
        {"discounts beyond 0..100 percent and of items the catalogue cannot have",
         [](SaveData_v2& r) { r.itemBonusInfo = {{"mod", 0, 1000}, {"tank", 0, -5}, {"mod", kIntMax, 50}, {"wire", kIntMin, 50}}; },
         [](const GameData& d) {
             // The save counts catalogue positions from 0 and the lookup from 1, so the entry
             // saved with 0 is read back with 1. 1000 percent is held to 100 and -5 to 0. The
             // entries with extreme positions have no item to check; they only have to leave
             // loading and these two results undisturbed.
             EXPECT_EQ(d.inventory->GetItemFromTypeAndIndex("mod", 1)->discount, 100);
             EXPECT_EQ(d.inventory->GetItemFromTypeAndIndex("tank", 1)->discount, 0);
         }},
        {"an overcharged battery", [](SaveData_v2& r) { Owned(r, "battery").float_1 = 1e30f; },
         [](const GameData& d) {
             // The limit is read from the catalogue item, so the test holds if the battery's
             // capacity is retuned.
             EXPECT_EQ(Restored<Item_Battery>(d, "battery")->charge, Catalogue<Item_Battery>(d, "battery")->maxCharge);
         }},
        {"cotton below none", [](SaveData_v2& r) { Owned(r, "cotton").float_1 = -kInf; },
         [](const GameData& d) { EXPECT_EQ(Restored<Item_Cotton>(d, "cotton")->ammount, 0); }},
        {"a bottle of no amount", [](SaveData_v2& r) { Owned(r, "liquid").float_1 = kNaN; },
         [](const GameData& d) { EXPECT_EQ(Restored<Item_Liquid>(d, "liquid")->amount, 0.0f); }},
        {"a tank beyond its capacity with a colour and liquid that are no numbers",
         [](SaveData_v2& r) {
             auto& tank = Owned(r, "tank");
             tank.float_2 = kInf;
             // Mixes the two kinds of bad channel: 5 and -1 are clamped to 1 and 0, while NaN and
             // infinity give way to the catalogue's red and alpha.
             tank.floatArray_1 = std::vector<float>{kNaN, 5.0f, -1.0f, kInf};
             tank.floatArray_2 = std::vector<float>{kNaN, kInf, -kInf};
         },
         [](const GameData& d) {
             const auto tank = Restored<Item_Tank>(d, "tank");
             const auto catalogue = Catalogue<Item_Tank>(d, "tank");
             // An infinite amount is held to twice the nominal maximum, so the cap is not
             // maxLiquidAmount itself.
             EXPECT_EQ(tank->liquidAmount, 2.0f * tank->maxLiquidAmount);
             EXPECT_EQ(tank->liquidColor, (pw::Color{catalogue->liquidColor.r, 1.0f, 0.0f, catalogue->liquidColor.a}));
             EXPECT_EQ(tank->liquidPerf_amount, catalogue->liquidPerf_amount);
             EXPECT_EQ(tank->liquidPerf_disp, catalogue->liquidPerf_disp);
             EXPECT_EQ(tank->liquidPerf_speed, catalogue->liquidPerf_speed);
         }},
        {"a coil twisted beyond perfect, with loops of no height",
         [](SaveData_v2& r) {
             auto& coil = Owned(r, "coil");
             coil.floatArray_1 = std::vector<float>{kNaN, 2.0f};
             // The values are in the order of the checks below. NaN becomes 0 in the first slot
             // but the catalogue's value in the fifth, and infinity in the sixth also falls back
             // to the catalogue. The closing 3 is ordinary and must survive unchanged.
             coil.floatArray_2 = std::vector<float>{kNaN, 1e30f, -1e30f, 1e9f, kNaN, kInf, 3.0f};
         },
         [](const GameData& d) {
             const auto coil = Restored<Item_Coil>(d, "coil");
             const auto catalogue = Catalogue<Item_Coil>(d, "coil");
             EXPECT_EQ(coil->circleHeights, (std::vector<float>{0.0f, 2.0f}));
             EXPECT_EQ(coil->perf_amount, 0);
             // 1e30 does not fit an int, and converting such a float directly is undefined in C++,
             // so the restored value has to be saturated first.
             EXPECT_EQ(coil->perf_dispers, kIntMax);
             EXPECT_EQ(coil->perf_speed, kIntMin);
             EXPECT_EQ(coil->performance_coilTwist, 100.0f);
             EXPECT_EQ(coil->perf_cotton_amount, catalogue->perf_cotton_amount);
             EXPECT_EQ(coil->perf_cotton_disp, catalogue->perf_cotton_disp);
             EXPECT_EQ(coil->perf_cotton_speed, 3.0f);
         }},
    };
}

class SavedNumbersTest : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { pw::Resources::UnloadAll(); }
    // Also called between the two games, so that nothing the first one left in memory can stand in
    // for what the second should read from disk.
    static void Reset() {
        pw::Engine::Instance().Reset();
        pw::Resources::UnloadAll();
        pw::MobileServices::Reset();
    }
    // A member rather than a local, so both games of the test use the same folder.
    TempDir dir;
};

} // namespace

TEST_F(SavedNumbersTest, AbsurdNumbersInASaveAreHeldToWhatTheGameCanUse) {
    {
        // A player who owns one item of every kind that keeps a state of its own.
        Game game(GameOptions{dir.Path(), "", 1u, /*consentGiven=*/true});
        ASSERT_TRUE(game.Boot(nullptr));
        game.Step(1.0f / 60.0f);
        auto& inventory = *game.Data().inventory;
        for (const char* kind : {"battery", "cotton", "liquid", "tank", "coil"}) {
            // The clone gives the player an item object apart from the catalogue's own.
            inventory.AddItem_Inventory(inventory.GetItemFromTypeAndIndex(kind, 1)->Clone());
        }
        // The save is read below, so the game has to be shut down first.
        game.Shutdown();
    }
    const auto bytes = pw::FileArea::ReadAllBytes(dir.File("save_1"));
    ASSERT_TRUE(bytes);
    auto decoded = SaveRecordCodec::Decode(*bytes);
    // Null if decoding gave no record or one of another type. The pointer refers into decoded,
    // which must outlive it.
    auto* record = dynamic_cast<SaveData_v2*>(decoded.record.get());
    ASSERT_NE(record, nullptr) << decoded.error;
    const std::vector<AbsurdValue> values = AbsurdValues();
    for (const AbsurdValue& value : values) value.write(*record);
    ASSERT_TRUE(pw::FileArea::WriteAllBytes(dir.File("save_1"), SaveRecordCodec::Encode(*record)));

    // The home screen shows the level and its XP bar from the first frames on.
    Reset();
    Game game(GameOptions{dir.Path(), "", 1u, /*consentGiven=*/true});
    ASSERT_TRUE(game.Boot(nullptr));
    for (int i = 0; i < 30; ++i) game.Step(1.0f / 60.0f);
    for (const AbsurdValue& value : values) {
        // Names the entry in failure messages, since the checks run in one shared loop.
        SCOPED_TRACE(value.what);
        value.check(game.Data());
    }
    game.Shutdown();
}
