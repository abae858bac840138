/*
 * Drives a built vape inventory page by clicking its buttons, then compares three views of the
 * result: the item lists in the store, the slots of the vape, and what the widgets show. The page
 * and the tests work on one shared store, so a test stocks it directly, refreshes the page or
 * opens a slot, and only then taps. Opening a slot sets the selected slot key, tapping a list
 * entry sets the selected item, and the panel buttons act on that pair. Fixed scenarios come
 * first; a seeded random run then checks that no sequence of moves loses or doubles an item.
 */
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "core/Item_Liquid.h"
#include "core/Item_Wire.h"
#include "displays/DisplayTestSupport.h"
#include "displays/InventoryDisplay_Inventory.h"
#include "displays/InventoryDisplay_VapeItemSlots.h"
#include "displays/Slot_Item.h"
#include "displays/Slot_VapeItemSlot.h"
#include "displays/VapeInventoryFactsPanel.h"
#include "guidance/UIView_Warning.h"
#include "platform/runtime/Debug.h"
#include "platform/ui/BackNavigation.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIBuilder.h"
#include "platform/ui/UIView.h"
#include "screens/GameData.h"
#include "screens/InventoryPage.h"

using namespace displays_test;
using pw::GameObject;

// The vape inventory section as the home screen builds it, driven through its buttons.
class VapeInventoryTest : public DisplayTest {
protected:
    // The page gets the same store object the fixture keeps, so items added through `store` are
    // the ones the buttons move. Refresh is not called here: a test stocks the store first and
    // refreshes itself, and one test relies on nothing being selected yet.
    void SetUp() override {
        DisplayTest::SetUp();
        store = Store(2);
        GameData data;
        data.inventory = store;
        GameObject& canvas = pw::UIBuilder::CreateCanvas("Canvas_Home");
        page = InventoryPage::Build(pw::UIBuilder::CreateNode(canvas.transform(), "Page").transform(), data);
    }
    InventoryDisplay_Inventory& List() { return *page.itemList; }
    VapeInventoryFactsPanel& Panel() { return *page.specPanel; }
    // Finds hidden slots as well, so callers check activeSelf themselves. An unknown key gives
    // null, which OpenSlot and the tests dereference at once, so pass only keys the bar has.
    Slot_VapeItemSlot* Widget(const std::string& key) {
        for (const auto& w : page.slotBar->itemSlots) if (w->slotKey == key) return w.Get();
        return nullptr;
    }
    // Taps a slot of the bar; false when it is not shown.
    bool OpenSlot(const std::string& key) { return Widget(key)->gameObject().GetComponent<pw::Button>()->Click(); }
    // Taps slot `i` of the item list; false when it is not shown.
    bool TapItem(std::size_t i) {
        // An index past the end counts as not shown, so the random test can draw 0 to 5 without
        // knowing how long the list is.
        if (i >= List().ItemSlotList.size()) return false;
        return List().ItemSlotList[i]->GetComponent<pw::Button>()->Click();
    }
    // Index 0 is the item held by the opened vape slot; owned items start at index 1. There is no
    // bounds check here, unlike in TapItem.
    std::shared_ptr<Item> ListItem(std::size_t i) { return List().ItemSlotList[i]->GetComponent<Slot_Item>()->GetItem(); }
    bool Press(const pw::Ref<pw::Button>& button) { return button->Click(); }
    bool Shown(const pw::Ref<pw::Button>& button) { return button->gameObject().activeSelf(); }
    // Null means the slot is empty. The key itself must exist on the vape, because the result of
    // Find is dereferenced unchecked.
    std::shared_ptr<Item> InSlot(const std::string& key, int vape = 0) { return Vape(*store, vape).ItemSlots.Find(key)->item; }
    // Returns a reference into the store, so each call shows the list as it is after the latest
    // move.
    const Data_InventoryManager::ItemList& Owned(ItemType type) { return *store->inventoryItems.Find(ToString(type)); }
    void Own(const std::shared_ptr<Item>& item) { store->AddItem_Inventory(item); }
    // A failed ASSERT returns only from this void helper, not from the test that called it; the
    // same goes for BuildCoilVape.
    void ConfirmDelete() {
        pw::GameObject* window = page.deleteWarningView->gameObject().Find("Card/Button_Confirm");
        ASSERT_NE(window, nullptr);
        window->GetComponent<pw::Button>()->Click();
    }
    // A vape with a mod and a tank with two coil slots, as the workshop needs it.
    void BuildCoilVape() {
        ASSERT_TRUE(store->AddItem_VapeItemSlots(core_test::Mod(1), "mod_1", Vape(*store)));
        ASSERT_TRUE(store->AddItem_VapeItemSlots(core_test::Tank(ItemType::coil, 2), "tank_1", Vape(*store)));
    }

    std::shared_ptr<Data_InventoryManager> store;
    InventoryPage::Parts page;
};

TEST_F(VapeInventoryTest, EquipMovesTheTappedItemIntoTheOpenedSlot) {
    auto mod = core_test::Mod(2);
    Own(mod);
    InventoryPage::Refresh(page);
    EXPECT_EQ(store->selected_SlotKey, "mod_1") << "the first shown slot opens by default";
    EXPECT_FALSE(List().ItemSlotList[0]->activeSelf()) << "nothing in the slot yet";
    // The first owned item is at index 1 even while slot 0 is hidden, because slot 0 stays
    // reserved for the item in the opened slot.
    ASSERT_TRUE(TapItem(1));
    EXPECT_EQ(store->selected_Item, mod);
    EXPECT_TRUE(Shown(Panel().Equip));
    EXPECT_FALSE(Shown(Panel().Unequip));
    ASSERT_TRUE(Press(Panel().Equip));
    EXPECT_EQ(InSlot("mod_1"), mod);
    EXPECT_TRUE(mod->inserted);
    EXPECT_TRUE(Owned(ItemType::mod).empty());
    EXPECT_TRUE(List().ItemSlotList[0]->activeSelf()) << "slot 0 shows the item now in the slot";
    EXPECT_EQ(ListItem(0), mod);
    EXPECT_TRUE(Shown(Panel().Unequip));
    // No Refresh runs between the press and this check, so equipping has to update the bar by
    // itself.
    EXPECT_TRUE(Widget("battery_2")->gameObject().activeSelf()) << "the bar shows the slots the mod opened";
}

TEST_F(VapeInventoryTest, EquipIntoAFilledSlotSendsTheOldItemBackAndUnequipEmptiesIt) {
    auto first = core_test::Mod(1);
    auto second = core_test::Mod(2);
    ASSERT_TRUE(store->AddItem_VapeItemSlots(first, "mod_1", Vape(*store)));
    Own(second);
    InventoryPage::Refresh(page);
    ASSERT_EQ(ListItem(1), second);
    ASSERT_TRUE(TapItem(1));
    ASSERT_TRUE(Press(Panel().Equip));
    EXPECT_EQ(InSlot("mod_1"), second);
    // A swap is two moves: `second` leaves the list for the slot and `first` takes the way back,
    // so the list still has one entry.
    EXPECT_EQ(Owned(ItemType::mod), Data_InventoryManager::ItemList{first});
    EXPECT_FALSE(first->inserted);

    ASSERT_TRUE(TapItem(0));
    ASSERT_TRUE(Press(Panel().Unequip));
    EXPECT_EQ(InSlot("mod_1"), nullptr);
    // Returned items go to the end of the list: `first` came back with the swap, `second` with
    // this unequip. The extra parentheses keep the macro from splitting its argument at the comma.
    EXPECT_EQ(Owned(ItemType::mod), (Data_InventoryManager::ItemList{first, second}));
    EXPECT_FALSE(second->inserted);
    EXPECT_FALSE(List().ItemSlotList[0]->activeSelf());
    EXPECT_FALSE(page.specPanel->SpecView->IsVisible()) << "nothing is selected any more";
}

TEST_F(VapeInventoryTest, AnItemTheSlotRefusesStaysInTheInventory) {
    auto wire = std::make_shared<Item_Wire>();
    wire->name = "wire";
    auto mod = core_test::Mod(1);
    ASSERT_TRUE(store->AddItem_VapeItemSlots(mod, "mod_1", Vape(*store)));
    Own(wire);
    InventoryPage::Refresh(page);
    // Lists wires while mod_1 is still the opened slot, which sets up an item and a slot that do
    // not match.
    List().DisplayInventory(ItemType::wire);
    ASSERT_EQ(ListItem(1), wire);
    ASSERT_TRUE(TapItem(1));
    pw::LogCapture log;
    // Called directly, so the check does not depend on whether the panel shows its Equip button.
    List().EquipSelectedItem();
    EXPECT_EQ(Owned(ItemType::wire), Data_InventoryManager::ItemList{wire}) << "refused, so not taken out";
    EXPECT_FALSE(wire->inserted);
    EXPECT_EQ(InSlot("mod_1"), mod) << "and the slot keeps its item";
}

TEST_F(VapeInventoryTest, ASelectionLeftBehindByAnotherSlotMovesNothing) {
    // The second half needs battery_2 as well as battery_1, and a mod made with 2 opens it.
    auto mod = core_test::Mod(2);
    ASSERT_TRUE(store->AddItem_VapeItemSlots(mod, "mod_1", Vape(*store)));
    auto battery = core_test::Battery(3);
    Own(battery);
    InventoryPage::Refresh(page);
    ASSERT_TRUE(TapItem(0));
    ASSERT_EQ(store->selected_Item, mod);
    // The player opens the battery slot; the mod's slot object still remembers the mod.
    ASSERT_TRUE(OpenSlot("battery_1"));
    // Puts the old selection back by hand: the list slot points at the mod, while the store's
    // opened slot is now the empty battery_1. Unequip and delete must go by what the opened slot
    // really holds.
    List().selectedSlot = pw::Ref<pw::Component>(List().ItemSlotList[0]->GetComponent<Slot_Item>());
    List().UnequipSelectedItem();
    List().DeleteSelectedItem();
    EXPECT_EQ(InSlot("mod_1"), mod);
    EXPECT_TRUE(Owned(ItemType::mod).empty()) << "the mod is not added to the inventory a second time";

    // The battery, once equipped, cannot be equipped again from a stale list slot.
    ASSERT_TRUE(TapItem(1));
    // A copy taken before the press, since equipping may change the list's own selection.
    const pw::Ref<pw::Component> stale = List().selectedSlot;
    ASSERT_TRUE(Press(Panel().Equip));
    ASSERT_EQ(InSlot("battery_1"), battery);
    ASSERT_TRUE(OpenSlot("battery_2"));
    List().selectedSlot = stale;
    List().EquipSelectedItem();
    EXPECT_EQ(InSlot("battery_2"), nullptr) << "one battery in two slots";
    EXPECT_EQ(InSlot("battery_1"), battery);
}

TEST_F(VapeInventoryTest, ACoilSlotListsNoCoilsAndOffersToTwistOrDeleteBehindAWarning) {
    BuildCoilVape();
    // An owned coil that the list could show; the loop below checks that it is not offered.
    Own(core_test::Coil(true));
    auto coil = core_test::Coil(false);
    InventoryPage::Refresh(page);
    ASSERT_TRUE(OpenSlot("coil_1"));
    // Starts at 1 because slot 0 is not part of the owned items.
    for (std::size_t i = 1; i < List().ItemSlotList.size(); ++i) EXPECT_FALSE(List().ItemSlotList[i]->activeSelf()) << i;
    // An empty list is normal for a coil slot, so the notice about missing items must stay hidden.
    EXPECT_FALSE(List().NoItemsAvailableWarning->activeSelf());
    EXPECT_TRUE(Shown(Panel().TwistCoil)) << "an empty coil slot offers the workshop";
    ASSERT_TRUE(Press(Panel().TwistCoil));
    EXPECT_EQ(pw::PlayerPrefs::GetInt("Selected_WorkshopMinigame"), 1);
    EXPECT_EQ(pw::PlayerPrefs::GetString("Selected_TwistCoils_SlotKey"), "coil_1");
    // The default of -1 differs from the expected 0, so a value that was never stored cannot pass
    // as vape 0.
    EXPECT_EQ(pw::PlayerPrefs::GetInt("Selected_TwistCoils_SelectedVape", -1), 0);

    ASSERT_TRUE(store->AddItem_VapeItemSlots(coil, "coil_1", Vape(*store)));
    // The coil went in through the store, behind the page's back; opening the slot again redraws
    // the list and selects the coil without a tap.
    ASSERT_TRUE(OpenSlot("coil_1"));
    EXPECT_EQ(ListItem(0), coil) << "the slot's coil is shown and selected";
    EXPECT_EQ(store->selected_Item, coil);
    EXPECT_TRUE(Shown(Panel().Delete));
    EXPECT_TRUE(Shown(Panel().AddCotton));
    EXPECT_FALSE(Shown(Panel().Unequip));
    ASSERT_TRUE(Press(Panel().AddCotton));
    EXPECT_EQ(pw::PlayerPrefs::GetInt("Selected_WorkshopMinigame"), 2);
    EXPECT_EQ(pw::PlayerPrefs::GetString("Selected_AddCotton_SlotKey"), "coil_1");

    ASSERT_TRUE(Press(Panel().Delete));
    EXPECT_TRUE(page.deleteWarningView->IsVisible());
    EXPECT_EQ(page.deleteWarning->Text_Title->text, "Delete this coil?");
    EXPECT_EQ(InSlot("coil_1"), coil) << "nothing is deleted before the player confirms";
    page.deleteWarningView->gameObject().Find("Card/Button_Cancel")->GetComponent<pw::Button>()->Click();
    EXPECT_EQ(InSlot("coil_1"), coil);
    Frames(30);
    EXPECT_FALSE(page.deleteWarningView->IsVisible());

    // Backing out of the warning is its cancel.
    int cancelled = 0;
    // Added after the Cancel click above, so the count covers only the back key.
    page.deleteWarning->event_cancel_DeleteItem.AddListener([&cancelled] { ++cancelled; });
    ASSERT_TRUE(Press(Panel().Delete));
    EXPECT_TRUE(pw::BackNavigation::HandleBackKey());
    Frames(30);
    EXPECT_FALSE(page.deleteWarningView->IsVisible());
    EXPECT_EQ(cancelled, 1);
    EXPECT_EQ(InSlot("coil_1"), coil);

    ASSERT_TRUE(Press(Panel().Delete));
    ConfirmDelete();
    EXPECT_EQ(InSlot("coil_1"), nullptr);
    // The one coil left is the one owned from the start. Unlike unequip, delete does not hand the
    // item back to the list.
    EXPECT_EQ(Owned(ItemType::coil).size(), 1u) << "the deleted coil is gone for good";
    EXPECT_EQ(store->selected_Item, nullptr);
    EXPECT_TRUE(Shown(Panel().TwistCoil));
}

TEST_F(VapeInventoryTest, ActionsDoNothingWithoutASelectedSlot) {
    auto mod = core_test::Mod(1);
    Own(mod);
    // No Refresh and no tap came before, so all three operations run with no list slot selected.
    List().EquipSelectedItem();
    List().UnequipSelectedItem();
    List().DeleteSelectedItem();
    EXPECT_EQ(Owned(ItemType::mod), Data_InventoryManager::ItemList{mod});
    EXPECT_EQ(InSlot("mod_1"), nullptr);
}

// Random moves through the section's own operations, the way a player (or a stale tap) reaches
// them; after every move each owned item is in exactly one inventory list or vape slot.
class VapeInventoryInvariantTest : public VapeInventoryTest, public ::testing::WithParamInterface<unsigned> {
protected:
    // Draws one of six kinds with equal chance. All choices come from the caller's generator, so a
    // seed repeats the same run when built with the same standard library.
    std::shared_ptr<Item> NewItem(std::mt19937& rng) {
        switch (std::uniform_int_distribution<int>(0, 5)(rng)) {
        case 0: return core_test::Mod(std::uniform_int_distribution<int>(1, 4)(rng));
        case 1: return core_test::Tank(rng() % 2 ? ItemType::coil : ItemType::coilhead, 2);
        case 2: return core_test::Battery(3);
        case 3: return core_test::CoilHead();
        case 4: {
            auto liquid = std::make_shared<Item_Liquid>();
            liquid->name = "liquid";
            return liquid;
        }
        default: return core_test::Coil(rng() % 2);
        }
    }
    // Where every item is now: item -> number of places holding it.
    std::map<const Item*, int> Places() {
        // Keyed by address, so two items with the same name count separately. A count of 2 means
        // one item sits in two places.
        std::map<const Item*, int> places;
        for (const auto& [key, list] : store->inventoryItems) {
            for (const auto& item : list) {
                ++places[item.get()];
                // The flag must agree with the place: false in a list, true in a slot. A mismatch
                // here also stops the random run through HasFailure.
                EXPECT_FALSE(item->inserted) << item->name << " in the inventory is marked inserted";
            }
        }
        for (const auto& vape : store->player_vapes) {
            for (const auto& [key, slot] : vape->ItemSlots) {
                if (!slot.item) continue;
                ++places[slot.item.get()];
                EXPECT_TRUE(slot.item->inserted) << slot.item->name << " in " << key << " is not marked inserted";
            }
        }
        return places;
    }
};

TEST_P(VapeInventoryInvariantTest, NoSequenceOfMovesLosesOrDuplicatesAnItem) {
    std::mt19937 rng(GetParam());
    // The expected set of items, kept apart from the store. Its shared pointers keep each item
    // alive, so an address in the places map cannot be reused by a newer item.
    std::vector<std::shared_ptr<Item>> owned;
    InventoryPage::Refresh(page);
    for (int step = 0; step < 400; ++step) {
        // Read before the move, because after a delete the slot is empty and no longer tells which
        // item was allowed to vanish.
        const std::shared_ptr<Item> inSelectedSlot = [&]() -> std::shared_ptr<Item> {
            const auto* slot = Vape(*store, store->selected_VapeIndex).ItemSlots.Find(store->selected_SlotKey);
            return slot ? slot->item : nullptr;
        }();
        bool deleting = false;
        // Twelve equal draws. Opening a slot and tapping an item take two numbers each, so they
        // come up twice as often as the other moves.
        const int move = std::uniform_int_distribution<int>(0, 11)(rng);
        switch (move) {
        case 0: {
            auto item = NewItem(rng);
            owned.push_back(item);
            if (item->type == ItemType::coil) {
                // The workshop puts twisted coils straight into a coil slot.
                const char* key = rng() % 2 ? "coil_1" : "coil_2";
                // A refused coil never entered the store, so it must leave the expected set too or
                // it would be reported as lost.
                if (!store->AddItem_VapeItemSlots(item, key, store->selected_VapeIndex)) owned.pop_back();
            } else {
                Own(item);
            }
            break;
        }
        case 1:
            store->selected_VapeIndex = static_cast<int>(rng() % store->player_vapes.size());
            // The index was changed directly in the store, so the page has to be rebuilt for the
            // other vape.
            InventoryPage::Refresh(page);
            break;
        case 2: case 3: {
            const auto& slots = page.slotBar->itemSlots;
            // May pick a hidden slot; the click then does nothing and the step still checks the
            // store.
            OpenSlot(slots[rng() % slots.size()]->slotKey);
            break;
        }
        case 4: case 5: TapItem(rng() % 6); break;
        case 6: Press(Panel().Equip); break;
        case 7: Press(Panel().Unequip); break;
        case 8:
            // Only permits a loss, does not demand one: the button may be hidden and the item
            // stay.
            deleting = true;
            // The warning is confirmed only when the delete click landed.
            if (Press(Panel().Delete)) ConfirmDelete();
            break;
        // Stale presses: the operations behind hidden buttons, on whatever the selection holds.
        case 9: List().EquipSelectedItem(); break;
        case 10: List().UnequipSelectedItem(); break;
        default:
            deleting = true;
            // Skips the warning and deletes at once.
            List().DeleteSelectedItem();
            break;
        }
        std::map<const Item*, int> places = Places();
        std::vector<std::shared_ptr<Item>> kept;
        for (const auto& item : owned) {
            // Looks the key up before indexing, as operator[] would insert a zero entry. For a
            // deleted item the loop continues before the erase, and that entry would make the
            // emptiness check below fail.
            const int count = places.count(item.get()) ? places[item.get()] : 0;
            if (count == 0 && deleting && item == inSelectedSlot) continue;
            EXPECT_EQ(count, 1) << item->name << " after move " << move << " at step " << step;
            kept.push_back(item);
            // Each item accounted for is struck out, so whatever remains is in the store but was
            // never handed to it.
            places.erase(item.get());
        }
        EXPECT_TRUE(places.empty()) << "an item nobody owns appeared at step " << step;
        owned = kept;
        // Stops at the first broken step, since later steps would only repeat the same damage.
        if (HasFailure()) return;
    }
}

// The end of Range is excluded: seeds 1 to 12, at 400 moves each, give 4800 moves.
INSTANTIATE_TEST_SUITE_P(Seeds, VapeInventoryInvariantTest, ::testing::Range(1u, 13u));

TEST_F(VapeInventoryTest, ACoilHeadLeftByATankSwapIsShownAsUnusedWithNothingToEquipAndCanBeTakenOut) {
    auto head = core_test::CoilHead();
    ASSERT_TRUE(store->AddItem_VapeItemSlots(core_test::Mod(1), "mod_1", Vape(*store)));
    ASSERT_TRUE(store->AddItem_VapeItemSlots(core_test::Tank(ItemType::coilhead, 1), "tank_1", Vape(*store)));
    ASSERT_TRUE(store->AddItem_VapeItemSlots(head, "coilhead_1", Vape(*store)));
    // The order matters: the head goes in while the first tank takes coil heads, then this tank
    // for coils replaces it and leaves the head behind.
    ASSERT_TRUE(store->AddItem_VapeItemSlots(core_test::Tank(ItemType::coil, 1), "tank_1", Vape(*store)));
    // A spare head that would normally be listed for a coil head slot, so the hidden list entry
    // below proves something.
    Own(core_test::CoilHead(3));
    InventoryPage::Refresh(page);
    ASSERT_TRUE(Widget("coilhead_1")->gameObject().activeSelf()) << "the coil head still counts, so it is shown";
    EXPECT_TRUE(Widget("coilhead_1")->unusedMark->activeSelf());
    EXPECT_FALSE(Widget("coil_1")->unusedMark->activeSelf());
    ASSERT_TRUE(OpenSlot("coilhead_1"));
    EXPECT_EQ(ListItem(0), head);
    EXPECT_FALSE(List().ItemSlotList[1]->activeSelf()) << "nothing goes into a slot the tank does not open";
    EXPECT_TRUE(page.slotUnused->gameObject().activeSelf());
    EXPECT_EQ(page.slotUnused->text, "Not used by this tank");

    ASSERT_TRUE(Press(Panel().Unequip));
    EXPECT_EQ(InSlot("coilhead_1"), nullptr);
    // The spare head was there first, so the one taken out is at the back.
    EXPECT_EQ(Owned(ItemType::coilhead).back(), head);
    EXPECT_FALSE(Widget("coilhead_1")->gameObject().activeSelf()) << "an empty unused slot is hidden again";
    EXPECT_FALSE(page.slotUnused->gameObject().activeSelf()) << "the page moved on to a slot in use";
}
