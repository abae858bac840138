/*
 * Loads the real store asset, warms it up and holds the resulting catalogue to the rules that
 * other code depends on: numbering, prices, unlock levels, slots, starting amounts and
 * performance. The fixture owns the store, and the tests read its items by kind key. Warm-up has
 * to come before any of this, because loading alone leaves the catalogue empty. The last test also
 * changes the store by building a vape in it, which is why the content is unloaded around each
 * test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>

#include "core/CoreTestItems.h"
#include "core/Data_InventoryManager.h"
#include "core/Item_Battery.h"
#include "core/Item_Coil.h"
#include "core/Item_CoilHead.h"
#include "core/Item_Cotton.h"
#include "core/Item_Liquid.h"
#include "core/Item_Mod.h"
#include "core/Item_Tank.h"
#include "core/Item_Wire.h"
#include "platform/runtime/Debug.h"
#include "platform/runtime/Resources.h"

// The shipped catalogue must keep the rules the store, the save file and the shop rely on.
namespace {

// The budget for the starter build and the highest unlock level allowed. Both are fixed here and
// not read from the content, so a change to either rule has to be made here as well.
constexpr int kStartingCoins = 1000;
constexpr int kTopUnlockLevel = 20;

class CatalogueContent : public ::testing::Test {
protected:
    void SetUp() override {
        core_test::UseRealContent();
        // Capturing starts before the load, so errors logged while loading or warming up both
        // count. A failed assertion in SetUp keeps the test body from running on a faulty store,
        // and front() is evaluated only when there is an error to show.
        pw::LogCapture log;
        store = pw::Resources::Load<Data_InventoryManager>("Data/InventoryManager");
        store->Warmup();
        ASSERT_TRUE(log.Errors().empty()) << log.Errors().front();
    }
    void TearDown() override { pw::Resources::UnloadAll(); }

    // The key must be a kind the catalogue holds, because the result of Find is dereferenced
    // without a check.
    const Data_InventoryManager::ItemList& Kind(const std::string& key) const { return *store->allItems.Find(key); }
    template <class T>
    std::vector<std::shared_ptr<T>> KindAs(const std::string& key) const {
        std::vector<std::shared_ptr<T>> out;
        // An item of the wrong class becomes a null entry and is not dropped, so the callers' null
        // assertions can report it.
        for (const auto& item : Kind(key)) out.push_back(std::dynamic_pointer_cast<T>(item));
        return out;
    }
    // The cheapest coin-priced level-1 item of a kind that also passes `fits`.
    std::shared_ptr<Item> CheapestStarter(const std::string& key, const std::function<bool(const Item&)>& fits) const {
        std::shared_ptr<Item> best;
        for (const auto& item : Kind(key)) {
            if (item->lvlUnlock > 1 || item->price_premium > 0 || item->invisibleInShop || !fits(*item)) continue;
            // The strict comparison keeps the earlier item on a tie: prices 120, 80, 80 give the
            // second item. The result stays null when nothing qualifies, and the caller has to
            // check for that.
            if (!best || item->price < best->price) best = item;
        }
        return best;
    }

    std::shared_ptr<Data_InventoryManager> store;
};

TEST_F(CatalogueContent, StoreSettingsHoldTheKindsAndTheSlotTemplateInOrder) {
    std::vector<std::string> names(ItemTypeNames.begin(), ItemTypeNames.end());
    EXPECT_EQ(store->Template_itemTypes_strings, names);
    EXPECT_EQ(store->Template_itemTypes.size(), names.size());
    for (std::size_t v = 0; v < store->Template_itemTypes.size(); ++v) {
        // Entry v must be the enum value v. Together with the name comparison above, this means
        // that one position gives a kind's value and its name alike.
        EXPECT_EQ(store->Template_itemTypes[v], static_cast<ItemType>(v));
    }
    std::vector<std::pair<ItemType, std::string>> slots;
    // Reducing both sides to pairs lets a single comparison cover kind, key and order, so a
    // swapped pair of slots fails too.
    for (const auto& s : store->Template_vapeSlots) slots.emplace_back(s.type, s.slotKey);
    std::vector<std::pair<ItemType, std::string>> expected;
    for (const auto& s : core_test::StandardSlots()) expected.emplace_back(s.type, s.slotKey);
    EXPECT_EQ(slots, expected);
    EXPECT_EQ(store->maxVapeCount, 3);
}

TEST_F(CatalogueContent, EveryKindHasAProgressionIndexedOneToN) {
    for (const auto& [key, list] : store->allItems) {
        EXPECT_GE(list.size(), 4u) << key;
        for (std::size_t p = 0; p < list.size(); ++p) {
            const Item& item = *list[p];
            const std::string where = key + " " + item.AssetPath();
            // The index is the one-based position in the list: the item at p = 0 must have index
            // 1. Lookups by index count the same way.
            EXPECT_EQ(item.index, static_cast<int>(p + 1)) << where;
            EXPECT_EQ(ToString(item.type), key) << where;
            EXPECT_FALSE(item.name.empty()) << where;
            // The icon path follows from the kind and the index, so the third tank must use
            // Art/Items/tank_3.svg. Renumbering an item therefore means changing its picture path
            // too.
            EXPECT_EQ(item.icon.path, "Art/Items/" + key + "_" + std::to_string(item.index) + ".svg") << where;
            EXPECT_FALSE(item.inserted) << where;
            EXPECT_EQ(item.discount, 0) << where;
            // Items hidden from the shop have no level or price to check. Coils, for instance, are
            // kept at level 0, which the next check would refuse.
            if (item.invisibleInShop) continue;
            EXPECT_GE(item.lvlUnlock, 1) << where;
            EXPECT_LE(item.lvlUnlock, kTopUnlockLevel) << where;
            // A premium price, when set, stands in for the coin price. An item with premium 5 and
            // price 0 passes, while one with both at 0 fails.
            EXPECT_GT(item.price_premium > 0 ? item.price_premium : item.price, 0) << where;
            if (p > 0) {
                // Equal levels are allowed. The comparison is with the direct neighbour in the
                // list, even if that one is hidden from the shop.
                EXPECT_GE(item.lvlUnlock, list[p - 1]->lvlUnlock) << where << ": unlocks before the item listed before it";
            }
        }
    }
}

TEST_F(CatalogueContent, ModsOpenBatterySlotsAndTanksOpenCoilsOrOneCoilHead) {
    for (const auto& mod : Kind("mod")) {
        // This has to be an assertion: the lines after it read element 0, which an empty list does
        // not have.
        ASSERT_EQ(mod->AdditionalSlots.size(), 1u) << mod->name;
        EXPECT_EQ(mod->AdditionalSlots[0].itemType, ItemType::battery) << mod->name;
        EXPECT_GE(mod->AdditionalSlots[0].supportedSlotCount, 1) << mod->name;
        EXPECT_LE(mod->AdditionalSlots[0].supportedSlotCount, 4) << mod->name;
    }
    for (const auto& tank : Kind("tank")) {
        ASSERT_EQ(tank->AdditionalSlots.size(), 1u) << tank->name;
        const auto [kind, count] = tank->AdditionalSlots[0];
        // A tank takes either one or two coils or exactly one coil head; three coils or two coil
        // heads fail both conditions.
        const bool coils = kind == ItemType::coil && count >= 1 && count <= 2;
        const bool coilHead = kind == ItemType::coilhead && count == 1;
        EXPECT_TRUE(coils || coilHead) << tank->name;
    }
    // Only mods and tanks may open further slots, so the other six kinds must have an empty list.
    for (const char* key : {"battery", "coil", "cotton", "liquid", "wire", "coilhead"}) {
        for (const auto& item : Kind(key)) EXPECT_TRUE(item->AdditionalSlots.empty()) << item->name;
    }
}

TEST_F(CatalogueContent, EveryWireTwistsIntoACatalogueCoilThatIsNotSoldItself) {
    const auto coils = KindAs<Item_Coil>("coil");
    for (const auto& wire : KindAs<Item_Wire>("wire")) {
        ASSERT_NE(wire, nullptr);
        // The coil index is one-based like the catalogue's own numbering, so the last coil's index
        // equals the list size. With 12 coils, 1 and 12 pass while 0 and 13 fail.
        EXPECT_GE(wire->corespondingCoilIndex, 1) << wire->name;
        EXPECT_LE(wire->corespondingCoilIndex, static_cast<int>(coils.size())) << wire->name;
        EXPECT_GT(wire->twistDifficulty, 0.0f) << wire->name;
        EXPECT_TRUE(wire->image_Side.IsSet()) << wire->name;
    }
    for (const auto& coil : coils) {
        ASSERT_NE(coil, nullptr);
        // Coils are made from wire, so they must stay out of the shop, and level 0 keeps them
        // below the levels that start at 1.
        EXPECT_TRUE(coil->invisibleInShop) << coil->name;
        EXPECT_EQ(coil->lvlUnlock, 0) << coil->name << ": would be announced as unlocked at a level";
        EXPECT_FALSE(coil->hasCotton) << coil->name;
        EXPECT_GT(coil->optimalCottonCount_Base, 0.0f) << coil->name;
        EXPECT_GT(coil->coilOffset, 0.0f) << coil->name;
        EXPECT_TRUE(coil->image_coilSide.IsSet()) << coil->name;
    }
}

TEST_F(CatalogueContent, BoughtCopiesStartFullOrEmptyAsAPlayerExpects) {
    for (const auto& battery : KindAs<Item_Battery>("battery")) {
        ASSERT_NE(battery, nullptr);
        EXPECT_GT(battery->maxCharge, 0) << battery->name;
        // Checked on the catalogue item itself, so the values it carries after loading must
        // already describe a full battery.
        EXPECT_EQ(battery->charge, battery->maxCharge) << battery->name;
    }
    for (const auto& liquid : KindAs<Item_Liquid>("liquid")) {
        ASSERT_NE(liquid, nullptr);
        EXPECT_GT(liquid->maxAmount, 0.0f) << liquid->name;
        // Compared without a tolerance: the two floats have to be the same number, not merely
        // close.
        EXPECT_EQ(liquid->amount, liquid->maxAmount) << liquid->name;
        // The two ratios are shares of a hundred, so 70 and 30 pass while 70 and 20 fail.
        EXPECT_EQ(liquid->ratio_vg + liquid->ratio_pg, 100) << liquid->name;
        EXPECT_GT(liquid->pour_speed, 0.0f) << liquid->name;
    }
    for (const auto& tank : KindAs<Item_Tank>("tank")) {
        ASSERT_NE(tank, nullptr);
        EXPECT_GT(tank->maxLiquidAmount, 0.0f) << tank->name;
        EXPECT_EQ(tank->liquidAmount, 0.0f) << tank->name;
        EXPECT_GT(tank->bestFillAmount(), 0.0f) << tank->name;
        // The best fill has to be reachable: above zero and no more than the tank can hold.
        EXPECT_LE(tank->bestFillAmount(), tank->maxLiquidAmount) << tank->name;
    }
    for (const auto& cotton : KindAs<Item_Cotton>("cotton")) {
        ASSERT_NE(cotton, nullptr);
        EXPECT_GT(cotton->ammount, 0) << cotton->name;
    }
}

// Later parts must be worth their price: within a kind, performance never drops as the unlock
// level rises.
TEST_F(CatalogueContent, PerformanceGrowsWithTheUnlockLevel) {
    // Adds up three performance values per class. The fields are repeated in each class, and
    // cotton names its third one differently, hence a branch for each.
    const auto total = [](const Item& item) -> float {
        if (auto* p = dynamic_cast<const Item_Mod*>(&item)) return p->perf_speed + p->perf_amount + p->perf_dispers;
        if (auto* p = dynamic_cast<const Item_Tank*>(&item)) return p->perf_speed + p->perf_amount + p->perf_dispers;
        if (auto* p = dynamic_cast<const Item_Battery*>(&item)) return p->perf_speed + p->perf_amount + p->perf_dispers;
        if (auto* p = dynamic_cast<const Item_CoilHead*>(&item)) return p->perf_speed + p->perf_amount + p->perf_dispers;
        if (auto* p = dynamic_cast<const Item_Liquid*>(&item)) return p->perf_speed + p->perf_amount + p->perf_dispers;
        if (auto* p = dynamic_cast<const Item_Wire*>(&item)) return p->perf_speed + p->perf_amount + p->perf_dispers;
        if (auto* p = dynamic_cast<const Item_Cotton*>(&item)) return p->perf_speed + p->perf_amount + p->perf_disp;
        // Every comparison with NaN is false, so an item whose class has no branch above fails
        // both checks below. Returning 0 would fail only the first and could let the item after it
        // pass.
        return std::numeric_limits<float>::quiet_NaN();
    };
    // Coils are left out because the sum has no branch for them.
    for (const char* key : {"mod", "tank", "battery", "coilhead", "liquid", "wire", "cotton"}) {
        const auto& list = Kind(key);
        for (std::size_t p = 0; p < list.size(); ++p) {
            EXPECT_GT(total(*list[p]), 0.0f) << list[p]->name;
            if (p > 0) {
                // Ties fail as well: totals of 12, 15, 15 are reported at the third item. The list
                // order stands for the unlock order, which the progression test checks separately.
                EXPECT_GT(total(*list[p]), total(*list[p - 1])) << list[p]->name << " is no better than " << list[p - 1]->name;
            }
        }
    }
}

TEST_F(CatalogueContent, ANewPlayerCanBuyAndBuildAWorkingStarterVape) {
    const auto mod = CheapestStarter("mod", [](const Item&) { return true; });
    // The build below fills coilhead_1, so a tank that takes plain coils would not do. The empty
    // check guards the access to element 0.
    const auto tank = CheapestStarter("tank", [](const Item& t) {
        return !t.AdditionalSlots.empty() && t.AdditionalSlots[0].itemType == ItemType::coilhead;
    });
    const auto battery = CheapestStarter("battery", [](const Item&) { return true; });
    const auto coilHead = CheapestStarter("coilhead", [](const Item&) { return true; });
    const auto liquid = CheapestStarter("liquid", [](const Item&) { return true; });
    // Each search can come back empty, so all five results are checked before their prices are
    // read.
    for (const auto& part : {mod, tank, battery, coilHead, liquid}) ASSERT_NE(part, nullptr);
    // Adding up coin prices is enough, since CheapestStarter passes over items with a premium
    // price. The liquid counts towards the cost although it goes into none of the vape's slots.
    const int cost = mod->price + tank->price + battery->price + coilHead->price + liquid->price;
    EXPECT_LE(cost, kStartingCoins);

    Data_Vape& vape = *store->player_vapes[0];
    for (const auto& [part, slot] : {std::pair{mod, "mod_1"}, {tank, "tank_1"}, {battery, "battery_1"},
                                     {coilHead, "coilhead_1"}}) {
        // A clone goes into the slot because inserting marks the item as inserted, and the
        // catalogue's own item has to stay unmarked.
        ASSERT_TRUE(store->AddItem_VapeItemSlots(part->Clone(), slot, vape)) << slot;
    }
    // Called once all four parts are in place and before the working status and the active flags
    // are read, so those describe the finished build.
    vape.RefreshSlotActiveStatus();
    EXPECT_TRUE(vape.GetWorkingStatus());
    EXPECT_TRUE(vape.ItemSlots.Find("battery_1")->active);
    EXPECT_TRUE(vape.ItemSlots.Find("coilhead_1")->active);
    EXPECT_GT(vape.GetChargeAmount(), 0);
    EXPECT_GT(vape.GetPerf_Speed(), 0.0f);
    // Reads the catalogue battery, not the clone in the slot: building a vape must leave the
    // original full.
    EXPECT_EQ(std::dynamic_pointer_cast<Item_Battery>(battery)->charge,
              std::dynamic_pointer_cast<Item_Battery>(battery)->maxCharge);
}

} // namespace
