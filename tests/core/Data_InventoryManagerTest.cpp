/*
 * Takes the store through loading, warm-up, lookup, inventory moves, vape slots, discounts and the
 * reset before loading a save. Loading gives an empty store and Warmup fills it, so most tests
 * begin with WarmStore. Refused operations are recognised by the exact text they log, while bad
 * vape positions and unknown kinds in the authoring tools throw. The fixture resets what outlives
 * a single test: the stored vape selection, the random numbers and the loaded assets.
 */
#include <gtest/gtest.h>

#include <deque>

#include "core/CoreTestItems.h"
#include "core/Data_InventoryManager.h"
#include "core/XPBoost.h"
#include "platform/runtime/DataError.h"
#include "platform/runtime/Debug.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/Resources.h"
#include "platform/storage/PlayerPrefs.h"

namespace {

using namespace core_test;

// Answers integer draws from a script, then 1 ("no discount") once the script runs out.
class ScriptedRandom final : public pw::RandomSource {
public:
    explicit ScriptedRandom(std::deque<int> draws) : draws_(std::move(draws)) {}
    // The bounds are ignored, so the script has to hold values the caller can use. In these tests
    // a 0 grants a discount.
    int Range(int, int) override {
        if (draws_.empty()) return 1;
        const int v = draws_.front();
        draws_.pop_front();
        return v;
    }
    // Float draws give the lower bound and use up nothing from the script.
    float Range(float low, float) override { return low; }

private:
    std::deque<int> draws_;
};

class Data_InventoryManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        UseRealContent();
        // A selection left behind by an earlier test or run would otherwise decide which vape
        // starts out selected.
        pw::PlayerPrefs::DeleteKey("selected_VapeIndex");
    }
    void TearDown() override {
        pw::PlayerPrefs::DeleteKey("selected_VapeIndex");
        // Each test ends on the same fixed seed, however many numbers it drew.
        pw::Random::Seed(1);
        pw::Resources::UnloadAll();
    }

    std::shared_ptr<Data_InventoryManager> WarmStore() {
        auto store = pw::Resources::Load<Data_InventoryManager>("Data/InventoryManager");
        store->Warmup();
        return store;
    }
    // Keeps catalogue order, so a position in the result is the same zero-based position that
    // ItemBonusInfo uses.
    static std::vector<int> Discounts(const Data_InventoryManager& store, const std::string& kind) {
        std::vector<int> out;
        for (const auto& item : *store.allItems.Find(kind)) out.push_back(item->discount);
        return out;
    }
    static Data_InventoryManager::ItemList& Inventory(Data_InventoryManager& store, const std::string& kind) {
        return *store.inventoryItems.Find(kind);
    }
};

TEST_F(Data_InventoryManagerTest, LoadingStartsTheRunEmptyAndWarmupBuildsCatalogueInventoryAndVapes) {
    // The capture has to exist before the load, since the first expected message is logged while
    // the asset is read.
    pw::LogCapture log;
    auto store = pw::Resources::Load<Data_InventoryManager>("Data/InventoryManager");
    EXPECT_TRUE(log.Contains("Deserialize data_inventoryManager"));
    // Loading fills only the settings; catalogue and vapes must still be empty here, so using the
    // store before Warmup finds nothing.
    EXPECT_FALSE(store->warmedup);
    EXPECT_TRUE(store->allItems.Empty());
    EXPECT_TRUE(store->player_vapes.empty());

    store->Warmup();
    EXPECT_TRUE(store->warmedup);
    EXPECT_TRUE(log.Contains("Prepare_Vapes"));
    EXPECT_TRUE(log.Contains("Warming Up Data_InventoryManager"));
    EXPECT_TRUE(log.Errors().empty());
    ASSERT_EQ(store->player_vapes.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(store->player_vapes[i]->name, "player_vape_" + std::to_string(i));
        EXPECT_TRUE(store->player_vapes[i]->IsEmpty());
        // Nine slots per vape, one for each entry of the standard template.
        EXPECT_EQ(store->player_vapes[i]->ItemSlots.Size(), 9u);
    }
    EXPECT_EQ(store->selected_VapeIndex, 0);
    std::vector<std::string> kinds;
    for (const auto& [key, list] : store->inventoryItems) {
        kinds.push_back(key);
        EXPECT_TRUE(list.empty());
    }
    // The order is part of the rule, because discounts are drawn kind by kind in the same
    // sequence. The unspecified kind gets no inventory list.
    EXPECT_EQ(kinds, (std::vector<std::string>{"mod", "tank", "battery", "coil", "cotton", "liquid", "wire", "coilhead"}));
    EXPECT_EQ(store->allItems.Size(), 8u);
}

TEST_F(Data_InventoryManagerTest, SelectedVapeComesFromThePreferenceStore) {
    // Set before the store is loaded and warmed up, so the value is already there when the store
    // reads it.
    pw::PlayerPrefs::SetInt("selected_VapeIndex", 2);
    EXPECT_EQ(WarmStore()->selected_VapeIndex, 2);
}

TEST_F(Data_InventoryManagerTest, SecondWarmupChangesNothingButStillReportsALengthMismatch) {
    auto store = pw::Resources::Load<Data_InventoryManager>("Data/InventoryManager");
    // Makes the list of kinds one shorter than the list of names. The mismatch is only logged, and
    // warm-up still builds the vapes and the catalogue.
    store->Template_itemTypes.pop_back();
    {
        pw::LogCapture log;
        store->Warmup();
        EXPECT_EQ(log.Errors(), std::vector<std::string>{"Template_itemTypes.Length != Template_itemTypes_strings.Length"});
    }
    // These pointers are kept to compare identity afterwards: a second warm-up that rebuilt equal
    // vapes or items would still be caught.
    const auto firstVape = store->player_vapes[0];
    const auto firstMod = store->allItems.Find("mod")->front();
    store->AddItem_Inventory(Battery(1));
    pw::LogCapture log;
    store->Warmup();
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"Template_itemTypes.Length != Template_itemTypes_strings.Length"});
    // The length check runs on every call, but the missing message shows that the actual warm-up
    // is not repeated. The battery added in between therefore survives.
    EXPECT_FALSE(log.Contains("Warming Up Data_InventoryManager"));
    EXPECT_EQ(store->player_vapes.size(), 3u);
    EXPECT_EQ(store->player_vapes[0], firstVape);
    EXPECT_EQ(store->allItems.Find("mod")->front(), firstMod);
    EXPECT_EQ(Inventory(*store, "battery").size(), 1u);
}

TEST_F(Data_InventoryManagerTest, CatalogueLookupIsByOneBasedIndexAndGivesTheCatalogueItemItself) {
    auto store = WarmStore();
    const auto& mods = *store->allItems.Find("mod");
    {
        pw::LogCapture log;
        // Index 1 is the first item and the list size is the last, one more than the vector
        // position. The pointers must be equal, so a caller gets the shared catalogue item and has
        // to clone it before changing it.
        EXPECT_EQ(store->GetItemFromTypeAndIndex("mod", 1), mods.front());
        EXPECT_EQ(store->GetItemFromTypeAndIndex("mod", static_cast<int>(mods.size())), mods.back());
        EXPECT_TRUE(log.Errors().empty());
    }
    // Covers one past the end, a misspelt kind, the unspecified kind, zero and a negative index.
    // All of them give null and the same single error.
    struct Case {
        const char* type;
        int index;
    } missing[] = {{"mod", static_cast<int>(mods.size()) + 1}, {"mods", 1}, {"not_specified", 1}, {"mod", 0}, {"mod", -3}};
    for (const Case& c : missing) {
        pw::LogCapture log;
        EXPECT_EQ(store->GetItemFromTypeAndIndex(c.type, c.index), nullptr) << c.type << " " << c.index;
        EXPECT_EQ(log.Errors(), std::vector<std::string>{"Item that you are looking for doesn't exist"});
    }
}

TEST_F(Data_InventoryManagerTest, InventoryAddsAtTheEndAndDeletesTheSameObjectOnly) {
    auto store = WarmStore();
    const auto a = Battery(1);
    const auto b = Battery(2);
    // Set by hand so that the later check proves that adding to the inventory clears the flag.
    a->inserted = true;
    store->AddItem_Inventory(a);
    store->AddItem_Inventory(b);
    EXPECT_EQ(Inventory(*store, "battery"), (Data_InventoryManager::ItemList{a, b}));
    EXPECT_FALSE(a->inserted);

    pw::LogCapture log;
    store->DeleteItem_Inventory(Battery(1));  // an equal item, but not this one
    EXPECT_EQ(log.Errors(),
              std::vector<std::string>{"RemoveItem_Inventory() inventoryItems doesn't contain key or item: battery"});
    store->DeleteItem_Inventory(a);
    EXPECT_EQ(Inventory(*store, "battery"), (Data_InventoryManager::ItemList{b}));

    log.Clear();
    // An XPBoost has no specified kind, so there is no list for it; the store logs this and adds
    // nothing.
    store->AddItem_Inventory(std::make_shared<XPBoost>());
    EXPECT_EQ(log.Errors(),
              std::vector<std::string>{"AddItem_Inventory() inventoryItems doesn't contain key: not_specified;"});
}

TEST_F(Data_InventoryManagerTest, InsertingIntoAnOccupiedSlotMovesThePreviousItemToTheInventoryEnd) {
    auto store = WarmStore();
    const auto first = Battery(1);
    const auto second = Battery(2);
    const auto spare = Battery(3);
    store->AddItem_Inventory(spare);
    store->AddItem_Inventory(second);
    // Goes straight into the slot of the second vape without having been in the inventory.
    EXPECT_TRUE(store->AddItem_VapeItemSlots(first, "battery_1", 1));
    EXPECT_TRUE(first->inserted);

    EXPECT_TRUE(store->AddItem_VapeItemSlots(second, "battery_1", 1));
    // Inserting does not take the item out of the inventory, so the caller does that afterwards.
    // The list goes from spare, second to spare, second, first when the old battery is moved out,
    // and ends as spare, first.
    store->DeleteItem_Inventory(second);
    const auto& slot = *store->player_vapes[1]->ItemSlots.Find("battery_1");
    EXPECT_EQ(slot.GetItem(), second);
    EXPECT_TRUE(second->inserted);
    EXPECT_FALSE(first->inserted);
    EXPECT_EQ(Inventory(*store, "battery"), (Data_InventoryManager::ItemList{spare, first}));
    // The slot of the same name on another vape must stay empty, which shows that the position
    // picked the right vape.
    EXPECT_EQ(store->player_vapes[0]->ItemSlots.Find("battery_1")->GetItem(), nullptr);
}

TEST_F(Data_InventoryManagerTest, ARefusedItemLosesNothingAndLeavesTheSlotAsItWas) {
    auto store = WarmStore();
    const auto inSlot = Battery(4);
    ASSERT_TRUE(store->AddItem_VapeItemSlots(inSlot, "battery_1", 0));
    // Each row pairs a refusal with the one error it logs. A missing item and an item without a
    // kind share the same message.
    struct Case {
        const char* what;
        std::shared_ptr<Item> item;
        const char* slotKey;
        std::string error;
    } cases[] = {
        {"a coil into a battery slot", Coil(true), "battery_1", "Trying to Asign item to slot with incorrect type"},
        {"an item without kind", std::make_shared<XPBoost>(), "battery_1", "Trying to Asign not specified item"},
        {"no item", nullptr, "battery_1", "Trying to Asign not specified item"},
        {"a slot the vape lacks", Battery(1), "battery_5",
         "AddItem_VapeItemSlots() player_selectedVape.ItemSlots doesn't contain key: battery_5"},
    };
    for (const Case& c : cases) {
        // Only items with a kind have an inventory list to go into; adding the others would just
        // log an error.
        if (c.item && c.item->type != ItemType::not_specified) store->AddItem_Inventory(c.item);
        // Copied after the item was added. The copy holds the same pointers in the same order, so
        // the comparison below notices an item that was added, removed or moved.
        const auto inventoryBefore = store->inventoryItems;
        pw::LogCapture log;
        // Callers take the item out of the inventory only when it went in.
        const bool inserted = store->AddItem_VapeItemSlots(c.item, c.slotKey, 0);
        if (inserted) store->DeleteItem_Inventory(c.item);
        EXPECT_FALSE(inserted) << c.what;
        EXPECT_EQ(log.Errors(), std::vector<std::string>{c.error}) << c.what;
        EXPECT_EQ(store->player_vapes[0]->ItemSlots.Find("battery_1")->GetItem(), inSlot) << c.what;
        EXPECT_TRUE(inSlot->inserted) << c.what;
        // The null case has no flag to look at.
        if (c.item) {
            EXPECT_FALSE(c.item->inserted) << c.what;
        }
        for (const auto& [kind, list] : store->inventoryItems) {
            EXPECT_EQ(list, *inventoryBefore.Find(kind)) << c.what << ", kind " << kind;
        }
    }
    // The refused coil is still there, and so is the battery meant for the unknown slot. The
    // battery in the slot was never in the inventory, so it does not count.
    EXPECT_EQ(Inventory(*store, "coil").size(), 1u);
    EXPECT_EQ(Inventory(*store, "battery").size(), 1u);
}

TEST_F(Data_InventoryManagerTest, DeletingFromAVapeSlotEmptiesItWithoutMovingTheItem) {
    auto store = WarmStore();
    const auto battery = Battery(4);
    store->AddItem_VapeItemSlots(battery, "battery_2", 2);
    {
        pw::LogCapture log;
        // Deleting from the inventory does not search the vapes, so an item that sits in a slot is
        // reported as not found.
        store->DeleteItem_Inventory(battery);
        EXPECT_EQ(log.Errors(),
                  std::vector<std::string>{"RemoveItem_Inventory() inventoryItems doesn't contain key or item: battery"});
    }
    store->DeleteItem_VapeSlot("battery_2", *store->player_vapes[2]);
    EXPECT_EQ(store->player_vapes[2]->ItemSlots.Find("battery_2")->GetItem(), nullptr);
    // Emptying the slot leaves the item's flag set. A caller who wants to keep the item has to add
    // it to the inventory, which clears the flag.
    EXPECT_TRUE(battery->inserted);
    EXPECT_TRUE(Inventory(*store, "battery").empty());

    // The first key names a slot that has just been emptied, the second a slot that does not
    // exist; both give the same message.
    for (const char* key : {"battery_2", "battery_9"}) {
        pw::LogCapture log;
        store->DeleteItem_VapeSlot(key, 2);
        EXPECT_EQ(log.Errors(), std::vector<std::string>{
                                    std::string("RemoveItem_VapeItemSlots() inventoryItems doesn't contain key or item: ") + key});
    }
    // With three vapes the valid positions are 0 to 2, so 3 and -1 test both ends. Unlike a wrong
    // slot key, a wrong vape position throws.
    EXPECT_THROW(store->DeleteItem_VapeSlot("battery_2", 3), pw::DataError);
    EXPECT_THROW(store->AddItem_VapeItemSlots(battery, "battery_2", -1), pw::DataError);
}

TEST_F(Data_InventoryManagerTest, PrepareToLoadDataEmptiesInventoryAndVapesButKeepsTheCatalogue) {
    auto store = WarmStore();
    const auto catalogueMod = store->allItems.Find("mod")->front();
    store->AddItem_Inventory(Battery(1));
    store->AddItem_VapeItemSlots(Mod(1), "mod_1", 0);
    // Holding the old vape keeps it alive, so a new one cannot reuse its address and make the
    // comparison below misleading.
    const auto oldVape = store->player_vapes[0];

    store->PrepareToLoadData();
    EXPECT_TRUE(Inventory(*store, "battery").empty());
    // The lists are emptied but their eight keys remain; without them, later additions would be
    // refused for lack of a list.
    EXPECT_EQ(store->inventoryItems.Size(), 8u);
    ASSERT_EQ(store->player_vapes.size(), 3u);
    EXPECT_NE(store->player_vapes[0], oldVape);
    EXPECT_TRUE(store->player_vapes[0]->IsEmpty());
    EXPECT_EQ(store->player_vapes[2]->name, "player_vape_2");
    EXPECT_EQ(store->allItems.Find("mod")->front(), catalogueMod);
}

TEST_F(Data_InventoryManagerTest, EachDrawReplacesAllDiscountsAndAppliesThemToTheCatalogue) {
    auto store = WarmStore();
    const std::size_t mods = store->allItems.Find("mod")->size();
    // Draws follow the kind order of the template: mods first, then tanks.
    pw::Random::SetSource(std::make_unique<ScriptedRandom>(std::deque<int>{0, 1, 0}));
    store->GenerateDiscounts();
    // The first three mods draw 0, 1, 0, so positions 0 and 2 get 20 percent. The script is then
    // used up and every later item draws 1.
    EXPECT_EQ(store->allItems_BonusInfo, (std::vector<ItemBonusInfo>{{"mod", 0, 20}, {"mod", 2, 20}}));
    std::vector<int> expected(mods, 0);
    expected[0] = expected[2] = 20;
    EXPECT_EQ(Discounts(*store, "mod"), expected);

    // One 1 for each mod uses up all the mod draws, so the 0 added next falls to the first tank.
    std::deque<int> second(mods, 1);
    second.push_back(0);  // the first tank
    pw::Random::SetSource(std::make_unique<ScriptedRandom>(second));
    store->GenerateDiscounts();
    EXPECT_EQ(store->allItems_BonusInfo, (std::vector<ItemBonusInfo>{{"tank", 0, 20}}));
    // The mods discounted by the first draw are back at zero, so a new draw does not add to the
    // old one.
    EXPECT_EQ(Discounts(*store, "mod"), std::vector<int>(mods, 0));
    EXPECT_EQ(Discounts(*store, "tank").front(), 20);

    // A hundred zeros discount the whole catalogue as long as it has no more than 100 items. The
    // 101st draw would be 1, and the sizes below would no longer match.
    pw::Random::SetSource(std::make_unique<ScriptedRandom>(std::deque<int>(100, 0)));
    store->GenerateDiscounts();
    std::size_t catalogueSize = 0;
    for (const auto& [kind, list] : store->allItems) catalogueSize += list.size();
    EXPECT_EQ(store->allItems_BonusInfo.size(), catalogueSize);
}

TEST_F(Data_InventoryManagerTest, ApplyDiscountsClearsAllAndSkipsEntriesTheCatalogueNoLongerHas) {
    auto store = WarmStore();
    for (const auto& [kind, list] : store->allItems) {
        // These discounts have no matching bonus entries, so they disappear only if ApplyDiscounts
        // resets every item and not just the listed ones.
        for (const auto& item : list) item->discount = 20;
    }
    store->allItems_BonusInfo.clear();
    store->ApplyDiscounts();
    for (const auto& [kind, list] : store->allItems) EXPECT_EQ(Discounts(*store, kind), std::vector<int>(list.size(), 0));

    const int mods = static_cast<int>(store->allItems.Find("mod")->size());
    // Position `mods` is one past the last mod, "hats" is no kind and -1 lies before the first.
    // The entry of 0 leaves its mod at zero, and only the liquid at position 1 receives its 35.
    store->allItems_BonusInfo = {{"mod", mods, 20},       {"hats", 0, 20},          {ItemBonusInfo("", 0, 20)},
                                 {"mod", -1, 20},         {"mod", 0, 0},            {"liquid", 1, 35}};
    store->ApplyDiscounts();
    EXPECT_EQ(Discounts(*store, "mod"), std::vector<int>(mods, 0));
    EXPECT_EQ(Discounts(*store, "liquid")[1], 35);
}

TEST_F(Data_InventoryManagerTest, CatalogueIsSortedByIndexWhateverTheFileOrder) {
    TempContent content;
    // A minimal store with one real kind, one slot and one vape, so the sizes checked below come
    // from this file and not from fixed numbers.
    content.Write("Data/InventoryManager", R"({"class": "Data_InventoryManager",
        "Template_itemTypes": ["not_specified", "mod"], "Template_itemTypes_strings": ["not_specified", "mod"],
        "Template_vapeSlots": [{"type": "mod", "slotKey": "mod_1"}], "maxVapeCount": 1})");
    // Read by file name, the indexes would come as 3, 1, 4, 2. Sorted by index, the names must
    // come out as B, D, A, C.
    const std::pair<const char*, int> files[] = {{"A", 3}, {"B", 1}, {"C", 4}, {"D", 2}};
    for (const auto& [file, index] : files) {
        content.Write(std::string("Items/Mods/") + file, R"({"class": "Item_Mod", "icon": "Art/Items/mod_)" +
                                                             std::to_string(index) + R"(.svg", "name": ")" + file +
                                                             R"(", "index": )" + std::to_string(index) + "}");
    }
    auto store = pw::Resources::Load<Data_InventoryManager>("Data/InventoryManager");
    // Stays open to the end of the test, because the lines that ApplyIndexes logs are checked
    // through it as well.
    pw::LogCapture log;
    store->Warmup();
    std::vector<std::string> names;
    for (const auto& item : *store->allItems.Find("mod")) names.push_back(item->name);
    EXPECT_EQ(names, (std::vector<std::string>{"B", "D", "A", "C"}));
    // The catalogue has a list even for a kind the template does not name, while the inventory has
    // lists for the template's kinds only.
    EXPECT_TRUE(store->allItems.Find("tank")->empty());
    EXPECT_EQ(store->inventoryItems.Size(), 1u);
    ASSERT_EQ(store->player_vapes.size(), 1u);
    EXPECT_EQ(store->player_vapes[0]->ItemSlots.Size(), 1u);

    // The authoring tools restore the invariants the lookups rely on.
    auto& mods = *store->allItems.Find("mod");
    // Breaks the numbering on purpose. ApplyIndexes numbers by list position and does not sort, so
    // B stays first and gets 1 again. The log shows the zero-based position, the name and the new
    // index.
    mods[0]->index = 7;
    store->ApplyIndexes("mod");
    EXPECT_TRUE(log.Contains("0. B = 1"));
    EXPECT_TRUE(log.Contains("3. C = 4"));
    EXPECT_EQ(mods[0]->index, 1);
    store->ApplyNames();
    // Names are rebuilt from the kind and the one-based index, so the fourth mod is mod_4.
    EXPECT_EQ(mods[3]->name, "mod_4");
    // An unknown kind throws here, whereas the lookup by kind and index logs an error and returns
    // null.
    EXPECT_THROW(store->ApplyIndexes("hats"), pw::DataError);
}

} // namespace
