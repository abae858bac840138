/*
 * Checks the bar that lists the player's items and hands the chosen ones to the workshop games. A
 * choice takes two steps: a tap on a slot selects, then a confirmation acts. For cotton wicking
 * this happens twice, first for the coil and then for the cotton, and in between the coil is held
 * outside the inventory. Much of what is tested is that the held coil returns exactly once,
 * whichever way the player leaves. The bar, the games and the checks share one store, so ownership
 * is read from it directly.
 */
#include <memory>
#include <string>
#include <vector>

#include "core/Data_InventoryManager.h"
#include "core/Item_Battery.h"
#include "core/Item_Coil.h"
#include "core/Item_Cotton.h"
#include "core/Item_Wire.h"
#include "platform/runtime/Debug.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIBuilder.h"
#include "support/RuntimeTest.h"
#include "workshop/InventoryBar.h"
#include "workshop/ItemSlotUI.h"
#include "workshop/MiniGameManager_CoilTwisting.h"
#include "workshop/MiniGameManager_Cotton.h"

// Holds one item each of coil, cotton and wire, all in the inventory, so a test can follow a
// single pointer as it leaves and comes back.
class InventoryBarTest : public RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        store = pw::Resources::Load<Data_InventoryManager>("Data/InventoryManager");
        store->Warmup();
        // Empties the three lists after Warmup, so that each holds just the one item added below
        // and sizes can be compared with 1. Find may return null for a kind that has no list.
        // Other kinds are left as they are.
        for (const char* kind : {"coil", "cotton", "wire"}) {
            if (auto* list = store->inventoryItems.Find(kind)) list->clear();
        }
        coil = Catalogue<Item_Coil>("coil");
        cotton = Catalogue<Item_Cotton>("cotton");
        wire = Catalogue<Item_Wire>("wire");
        // The element type is spelled out because the three pointers have different types and
        // share only the base Item.
        for (const std::shared_ptr<Item>& item : std::vector<std::shared_ptr<Item>>{coil, cotton, wire}) store->AddItem_Inventory(item);
    }

    // Returns a clone, so a test's changes to the item do not reach the catalogue. T must fit the
    // kind, since the cast gives null otherwise.
    template <class T>
    std::shared_ptr<T> Catalogue(const std::string& kind) const {
        return std::dynamic_pointer_cast<T>(store->GetItemFromTypeAndIndex(kind, 1)->Clone());
    }

    // Builds the least a bar needs, with every reference set by hand. The canvas doubles as the
    // inventory window. The title begins as "Start", so a test can tell a title the bar wrote from
    // one it left alone.
    InventoryBar& Bar(InventoryBarType kind) {
        pw::GameObject& canvas = pw::UIBuilder::CreateCanvas("Canvas");
        pw::GameObject& content = pw::UIBuilder::CreateNode(canvas.transform(), "Content");
        pw::Text& title = pw::UIBuilder::CreateLabel(canvas.transform(), "Title", "Start");
        pw::Button& tile = pw::UIBuilder::CreateButton(canvas.transform(), "ItemSlot", "");
        tile.gameObject().AddComponent<ItemSlotUI>().button = pw::Ref<pw::Button>(&tile);
        // The template is only there to be copied. Hidden, it does not appear as a tile of its
        // own.
        tile.gameObject().SetActive(false);
        ItemSlotUI& selected = pw::GameObject::Create("Selected", &canvas.transform()).AddComponent<ItemSlotUI>();
        MiniGameManager_Cotton& wicking = pw::GameObject::Create("Cotton").AddComponent<MiniGameManager_Cotton>();
        // The wicking game gets the same store as the bar, because the coil it puts back is looked
        // for there.
        wicking.itemData = store;
        MiniGameManager_CoilTwisting& twisting = pw::GameObject::Create("Coil").AddComponent<MiniGameManager_CoilTwisting>();
        return canvas.AddComponent<InventoryBar>([&](InventoryBar& b) {
            b.specificInventoryBarType = kind;
            b.itemData = store;
            b.Window_InventoryItems = pw::Ref<pw::GameObject>(&canvas);
            b.Text_InventoryItems_Title = pw::Ref<pw::Text>(&title);
            b.Template_ItemSlot = pw::Ref<pw::GameObject>(&tile.gameObject());
            b.Parent_ItemSlotsContent = pw::Ref<pw::RectTransform>(&pw::RectTransform::Of(content));
            b.ItemSlot_SelectedItem = pw::Ref<ItemSlotUI>(&selected);
            b.minigameManager_cotton = pw::Ref<MiniGameManager_Cotton>(&wicking);
            b.minigameManager_coil = pw::Ref<MiniGameManager_CoilTwisting>(&twisting);
        });
    }

    static std::vector<std::shared_ptr<Item>> Shown(const InventoryBar& bar) {
        std::vector<std::shared_ptr<Item>> out;
        // Slots are kept between lists, so one that is switched off may still hold an old item and
        // must be skipped. The result follows the order of the slots.
        for (const auto& slot : bar.ItemSlotList) {
            if (slot && slot->gameObject().activeSelf()) out.push_back(slot->GetItem());
        }
        return out;
    }
    static std::string Title(const InventoryBar& bar) { return bar.Text_InventoryItems_Title->text; }
    // Taps the slot that shows `item`, then confirms it.
    static void Confirm(InventoryBar& bar, const std::shared_ptr<Item>& item) {
        for (const auto& slot : bar.ItemSlotList) {
            // The tap goes through the slot's own button, as a player's would. If no slot holds
            // the item, nothing is tapped and the confirmation works on whatever was selected
            // before.
            if (slot && slot->GetItem() == item) slot->button->Click();
        }
        bar.ConfirmItem_AssignToMinigame();
    }

    std::shared_ptr<Data_InventoryManager> store;
    std::shared_ptr<Item_Coil> coil;
    std::shared_ptr<Item_Cotton> cotton;
    std::shared_ptr<Item_Wire> wire;
};

// "Start" in the table means that the bar left the title alone, which happens for bars outside the
// workshop and for an unspecified type. An unspecified type lists every kind.
TEST_F(InventoryBarTest, AWorkshopBarNamesWhatToPickAndEveryBarListsTheKindOrEverything) {
    const struct {
        InventoryBarType kind;
        ItemType type;
        std::string title;
        std::vector<std::string> shown;
    } cases[] = {
        {InventoryBarType::Workshop_ItemSelect, ItemType::coil, "To which coil?", {"coil"}},
        {InventoryBarType::Workshop_ItemSelect, ItemType::cotton, "Choose cotton", {"cotton"}},
        {InventoryBarType::Workshop_ItemSelect, ItemType::wire, "Choose wire", {"wire"}},
        {InventoryBarType::Workshop_ItemSelect, ItemType::not_specified, "Start", {"coil", "cotton", "wire"}},
        {InventoryBarType::Other, ItemType::coil, "Start", {"coil"}},
        {InventoryBarType::Home_Backpack, ItemType::not_specified, "Start", {"coil", "cotton", "wire"}},
    };
    for (const auto& c : cases) {
        // Clears the objects of the case before, so each case builds its own canvas and bar. The
        // store belongs to the fixture and carries over.
        pw::Engine::Instance().Reset();
        InventoryBar& bar = Bar(c.kind);
        bar.DisplayInventory(c.type);
        EXPECT_EQ(Title(bar), c.title);
        std::vector<std::string> kinds;
        for (const auto& item : Shown(bar)) {
            // Warmup may have stocked other kinds, which a bar without a type lists too. Only the
            // three kinds under test are compared, in the order shown.
            if (item->type == ItemType::coil || item->type == ItemType::cotton || item->type == ItemType::wire) kinds.push_back(ToString(item->type));
        }
        EXPECT_EQ(kinds, c.shown) << c.title;
        EXPECT_TRUE(bar.Window_InventoryItems->activeSelf());
    }
}

TEST_F(InventoryBarTest, ACoilPickedLeavesTheInventoryAndTheBarAsksForCotton) {
    InventoryBar& bar = Bar(InventoryBarType::Workshop_ItemSelect);
    bar.DisplayInventory(ItemType::coil);
    Confirm(bar, coil);
    // The coil is now held for wicking and is no longer in the inventory. From here until the
    // cotton is confirmed, the bar has to be able to give it back.
    EXPECT_FALSE(store->IsInInventory(coil));
    EXPECT_EQ(bar.minigameManager_cotton->selected_coil, coil);
    EXPECT_EQ(Title(bar), "Choose cotton");
    EXPECT_EQ(bar.selectedItemType, ItemType::cotton);
    EXPECT_EQ(Shown(bar), std::vector<std::shared_ptr<Item>>{cotton});
    // Counted while the cotton list is open, then compared after closing and opening the same
    // list. Slots made afresh each time would raise the number.
    const int slots = bar.Parent_ItemSlotsContent->gameObject().transform().childCount();
    bar.CloseInventory();
    bar.DisplayInventory(ItemType::cotton);
    EXPECT_EQ(bar.Parent_ItemSlotsContent->gameObject().transform().childCount(), slots)
        << "the slots the bar made are used again, not made anew with every list";
}

TEST_F(InventoryBarTest, AHeldCoilGoesBackToTheInventoryWhenThePlayerGoesBeforeWicking) {
    {
        InventoryBar& bar = Bar(InventoryBarType::Workshop_ItemSelect);
        bar.DisplayInventory(ItemType::coil);
        Confirm(bar, coil);
        // Giving the coil back also undoes the step: the wicking game forgets it, and the bar asks
        // for a coil again.
        bar.ReturnHeldCoil();
        EXPECT_TRUE(store->IsInInventory(coil));
        EXPECT_EQ(bar.minigameManager_cotton->selected_coil, nullptr);
        EXPECT_EQ(Title(bar), "To which coil?");
        EXPECT_EQ(Shown(bar), std::vector<std::shared_ptr<Item>>{coil});
        // Given back once: a second call changes nothing.
        bar.ReturnHeldCoil();
        // The list held only this coil at the start, so a second return would make the size 2.
        EXPECT_EQ(store->inventoryItems.Find("coil")->size(), 1u);
    }
    // Removes the first bar, so the second half begins with the coil in the inventory and no other
    // bar about.
    pw::Engine::Instance().Reset();
    {
        InventoryBar& bar = Bar(InventoryBarType::Workshop_ItemSelect);
        bar.DisplayInventory(ItemType::coil);
        Confirm(bar, coil);
        // The screen goes away with the coil held.
        pw::GameObject::Destroy(&bar.gameObject());
        // The frame lets the destruction take effect. ReturnHeldCoil is not called here, so the
        // bar must give the coil back as it goes.
        Frames(1);
        EXPECT_TRUE(store->IsInInventory(coil));
    }
}

TEST_F(InventoryBarTest, TheCoilIsWickedBackInTheInventoryItCameFrom) {
    // An empty coil slot is selected: the coil must not land there.
    store->selected_VapeIndex = 0;
    store->selected_SlotKey = "coil_1";
    InventoryBar& bar = Bar(InventoryBarType::Workshop_ItemSelect);
    bar.DisplayInventory(ItemType::coil);
    Confirm(bar, coil);
    // The second confirmation completes the pair: the wicking game gets both items, and the coil
    // is back in the inventory by then.
    Confirm(bar, cotton);
    MiniGameManager_Cotton& wicking = *bar.minigameManager_cotton;
    EXPECT_EQ(wicking.selected_cotton, cotton);
    EXPECT_EQ(wicking.selected_coil, coil);
    EXPECT_TRUE(store->IsInInventory(coil));
    // Goes through every slot of every vape, not just the selected one, so a coil put in the wrong
    // place is found wherever it is.
    for (const auto& vape : store->player_vapes) {
        for (const auto& [key, slot] : vape->ItemSlots) EXPECT_NE(slot.item, coil) << key;
    }
    // Nothing is held any more: going now gives nothing back a second time.
    bar.ReturnHeldCoil();
    // Unlike the return before wicking, this call leaves selected_coil set, because the game
    // already works with the coil.
    EXPECT_EQ(wicking.selected_coil, coil);
    EXPECT_EQ(store->inventoryItems.Find("coil")->size(), 1u);
}

TEST_F(InventoryBarTest, AWireConfirmedLeavesTheInventoryForTheTwistAndOtherKindsAreRefused) {
    // Created before the refused confirmation, so that the error is captured when it is logged.
    pw::LogCapture log;
    InventoryBar& bar = Bar(InventoryBarType::Workshop_ItemSelect);
    bar.DisplayInventory(ItemType::wire);
    Confirm(bar, wire);
    EXPECT_FALSE(store->IsInInventory(wire));
    EXPECT_EQ(bar.minigameManager_coil->selected_wire, wire);
    // Without a type the bar lists everything, so the cotton can be tapped. The confirmation is
    // refused because the bar has no kind to act on, and the cotton stays where it was.
    bar.DisplayInventory(ItemType::not_specified);
    Confirm(bar, cotton);
    EXPECT_TRUE(log.ContainsError("Unspecified selected item type"));
    EXPECT_TRUE(store->IsInInventory(cotton));
}

TEST_F(InventoryBarTest, ATileNamesItsItemAndSaysWhatAPackOrABatteryHasLeft) {
    pw::Text& name = pw::GameObject::Create("Name").AddComponent<pw::Text>();
    pw::Text& count = pw::GameObject::Create("Count").AddComponent<pw::Text>();
    ItemSlotUI& tile = pw::GameObject::Create("Tile").AddComponent<ItemSlotUI>([&](ItemSlotUI& u) {
        u.text_name = pw::Ref<pw::Text>(&name);
        u.text_charge = pw::Ref<pw::Text>(&count);
    });
    // The base type is enough here, since the tile and the label function both take a plain Item.
    auto battery = Catalogue<Item>("battery");
    const struct {
        std::shared_ptr<Item> item;
        std::string count;
    } cases[] = {
        {cotton, std::to_string(cotton->ammount) + " left"},
        {battery, Item_Battery::ChargeLabel(battery.get())},
        {wire, ""},
        {nullptr, ""},
    };
    // One tile shows all the cases in turn. The wire and the empty tile come after items with a
    // label, so text left over from the battery would be noticed. A pack with 20 pieces reads "20
    // left".
    for (const auto& c : cases) {
        tile.SetItem(c.item);
        EXPECT_EQ(name.text, c.item ? c.item->name : "");
        EXPECT_EQ(count.text, c.count);
        // The label object is switched off when there is nothing to say, and has to come on again
        // for an item with a count.
        EXPECT_EQ(count.gameObject().activeSelf(), !c.count.empty());
    }
}
