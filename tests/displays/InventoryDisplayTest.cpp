/*
 * Checks item lists, the slot bar, the vape chooser and single slot widgets against a store that
 * is filled for the test. Two fixtures hold the shared state: one builds a list through
 * ItemListBuilder on a canvas, the other makes one widget per standard slot key and a bar over
 * them. A test puts items or vapes into the store, calls a display or select method, then reads
 * the outcome from active flags, item pointers, texts and the store's selection fields. The store
 * must be in place before a list or bar is built, because each is handed it while the component is
 * being added.
 */
#include <memory>
#include <string>
#include <vector>

#include "core/Item_Liquid.h"
#include "core/Item_Wire.h"
#include "displays/DisplayTestSupport.h"
#include "displays/InventoryDisplay_Backpack.h"
#include "displays/InventoryDisplay_Inventory.h"
#include "displays/InventoryDisplay_Vape.h"
#include "displays/InventoryDisplay_VapeItemSlots.h"
#include "displays/ShopFactsPanel.h"
#include "displays/Slot_Generic.h"
#include "displays/Slot_Item.h"
#include "displays/Slot_Vape.h"
#include "displays/Slot_VapeItemSlot.h"
#include "home/Manager_VapeVisual.h"
#include "modes/ObjectPooler.h"
#include "platform/runtime/Debug.h"
#include "platform/runtime/UIEventBus.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UIBuilder.h"
#include "screens/FactsPanelBuilder.h"
#include "screens/ItemListBuilder.h"

using namespace displays_test;
using pw::GameObject;

namespace {

// Derives the icon path from the name, so "w1" gets Art/Items/w1.svg and a test can tell from a
// slot's sprite which wire filled it.
std::shared_ptr<Item_Wire> Wire(const std::string& name) {
    auto wire = core_test::Part<Item_Wire>(name, 1, 1, 1);
    wire->icon = {"Art/Items/" + name + ".svg"};
    return wire;
}

// Null covers three cases: no slot object, no Slot_Item on it, or a Slot_Item that holds nothing.
// Shown() turns each of them into "?".
std::shared_ptr<Item> ItemIn(const GameObject* slot) {
    const auto* s = slot ? slot->GetComponent<Slot_Item>() : nullptr;
    return s ? s->GetItem() : nullptr;
}

} // namespace

// An item list built as the screens build it, plain or pooled.
class ItemListTest : public DisplayTest {
protected:
    // The canvas is made once per test. Tests that loop over plain and pooled swap the store but
    // hang both lists on this same canvas.
    void SetUp() override {
        DisplayTest::SetUp();
        store = Store(1);
        canvas = &pw::UIBuilder::CreateCanvas("Canvas");
    }
    // Creates the nodes and the slot template first, then the list component, whose setup callback
    // receives the store, the built parts, the template and the pooler. List can be any component
    // that has itemData and ObjectPooler and that ItemListBuilder::Assign accepts. Without
    // pooling, the pooler reference is made from a null pointer.
    template <class List>
    List& BuildList(bool pooled) {
        GameObject& root = pw::UIBuilder::CreateNode(canvas->transform(), "List");
        const ItemListBuilder::Parts parts = ItemListBuilder::Build(root, ItemListBuilder::Flow::Row, {96, 96}, "Empty");
        GameObject& slotTemplate = ItemListBuilder::BuildItemSlotTemplate(root.transform(), {96, 96});
        ObjectPooler* pooler = nullptr;
        if (pooled) {
            pooler = &GameObject::Create("Pooler").AddComponent<ObjectPooler>([&](ObjectPooler& p) {
                // The pooler's single entry, so its index is 0, the number the pooled checks pass
                // to GetAllPooledObjects. It pools the same template that a plain list is given.
                p.itemsToPool.emplace_back(pw::Ref<GameObject>(&slotTemplate), 2, true);
            });
        }
        return root.AddComponent<List>([&](List& list) {
            list.itemData = store;
            ItemListBuilder::Assign(list, parts, slotTemplate);
            list.ObjectPooler = pw::Ref<ObjectPooler>(pooler);
        });
    }
    // Items of the shown slots 1.., with slot 0 first as "0" or "-".
    static std::vector<std::string> Shown(const InventoryDisplayBase& list) {
        std::vector<std::string> out;
        // Starts at index 0 and leaves out inactive slots, so a slot 0 that was wrongly switched
        // on would add an entry and break the comparison. An active slot without an item gives
        // "?".
        for (std::size_t i = 0; i < list.ItemSlotList.size(); ++i) {
            const GameObject* slot = list.ItemSlotList[i].Get();
            if (!slot->activeSelf()) continue;
            out.push_back(ItemIn(slot) ? ItemIn(slot)->name : "?");
        }
        return out;
    }
    bool Warning(const InventoryDisplayBase& list) const { return list.NoItemsAvailableWarning->activeSelf(); }
    // Adds to the store the fixture points at right now, so a test that replaces the store has to
    // do so before it adds items.
    void Own(std::shared_ptr<Item> item) { store->AddItem_Inventory(item); }

    std::shared_ptr<Data_InventoryManager> store;
    GameObject* canvas = nullptr;
};

// Runs one check on a plain list and on a pooled one. Three wires take slots 1 to 3 and slot 0
// exists but stays inactive, hence at least four entries. The battery proves the filter by kind,
// since it must not turn up among the wires.
TEST_F(ItemListTest, ThreeWiresFillSlotsOneToThreeAndSlotZeroStaysHidden) {
    for (bool pooled : {false, true}) {
        // A fresh store for each pass; otherwise the pooled pass would begin with the plain pass's
        // wires still in it.
        store = Store(1);
        for (const char* name : {"w1", "w2", "w3"}) Own(Wire(name));
        Own(core_test::Battery(1));
        auto& list = BuildList<InventoryDisplayBase>(pooled);
        list.DisplayInventory(ItemType::wire);
        // Stops the test here when there are too few slots, because the lines below index into the
        // list.
        ASSERT_GE(list.ItemSlotList.size(), 4u) << pooled;
        EXPECT_FALSE(list.ItemSlotList[0]->activeSelf()) << pooled;
        EXPECT_EQ(Shown(list), (std::vector<std::string>{"w1", "w2", "w3"})) << pooled;
        EXPECT_EQ(list.ItemSlotList[1]->GetComponent<Slot_Item>()->itemDisplay->sprite.path, "Art/Items/w1.svg");
        EXPECT_FALSE(Warning(list));
        if (pooled) {
            // A pooled list must mirror the pool one for one, with each object under the content
            // node at a sibling index equal to its list index.
            EXPECT_EQ(list.ItemSlotList.size(), list.ObjectPooler->GetAllPooledObjects(0)->size());
            for (std::size_t i = 0; i < list.ItemSlotList.size(); ++i) {
                EXPECT_EQ(list.ItemSlotList[i]->transform().parent(), &list.Parent_ItemSlotsContent->gameObject().transform());
                EXPECT_EQ(list.ItemSlotList[i]->transform().GetSiblingIndex(), static_cast<int>(i));
            }
        }
    }
}

// Going from three wires to one battery must switch off slots 2 and 3, or w2 and w3 would remain
// visible. The store holds no mod, so the last call leaves no slot active and turns the warning
// on.
TEST_F(ItemListTest, AShorterListHidesTheSlotsTheLongerOneUsed) {
    for (bool pooled : {false, true}) {
        store = Store(1);
        for (const char* name : {"w1", "w2", "w3"}) Own(Wire(name));
        Own(core_test::Battery(1));
        auto& list = BuildList<InventoryDisplayBase>(pooled);
        list.DisplayInventory(ItemType::wire);
        list.DisplayInventory(ItemType::battery);
        EXPECT_EQ(Shown(list), (std::vector<std::string>{"battery"})) << "pooled " << pooled;
        list.DisplayInventory(ItemType::mod);
        EXPECT_TRUE(Shown(list).empty());
        EXPECT_TRUE(Warning(list)) << "an empty list says so";
    }
}

// The items go in as battery, wire, mod but come out as mod, battery, wire: the order follows the
// store's lists per kind, not the order of adding.
TEST_F(ItemListTest, AllItemsComeListByListAndTheListScrollsBackToItsStart) {
    Own(core_test::Battery(1));
    Own(Wire("w1"));
    Own(core_test::Mod(1));
    auto& list = BuildList<InventoryDisplayBase>(false);
    // Scrolls the list away from its start so that the reset to 0 can be seen.
    list.Parent_ItemSlotsContent->anchoredPosition = {-300, 0};
    // A null item means no filter by kind, so the items of each list are shown.
    list.DisplayInventory(std::shared_ptr<Item>());
    EXPECT_EQ(Shown(list), (std::vector<std::string>{"mod", "battery", "w1"}));
    EXPECT_EQ(list.Parent_ItemSlotsContent->anchoredPosition.x, 0.0f);
    // An item given as argument serves only as a pattern for its kind: "similar" is not in the
    // store and does not appear, while the owned wire does.
    list.DisplayInventory(Wire("similar"));
    EXPECT_EQ(Shown(list), (std::vector<std::string>{"w1"}));
}

// Follows one list through its other sources. The catalogue comes from allItems, which has an
// entry for wires only here, and a given list needs no store entry at all. Unlike the call with a
// null item, DisplayAllItems leaves the scroll position alone.
TEST_F(ItemListTest, CatalogueAndGivenListsFillTheSameWayAndCloseHidesAll) {
    store->allItems.Set("wire", {Wire("c1"), Wire("c2")});
    auto& list = BuildList<InventoryDisplayBase>(false);
    list.Parent_ItemSlotsContent->anchoredPosition = {-120, 0};
    list.DisplayAllItems(ItemType::wire);
    EXPECT_EQ(Shown(list), (std::vector<std::string>{"c1", "c2"}));
    EXPECT_EQ(list.Parent_ItemSlotsContent->anchoredPosition.x, -120.0f) << "the catalogue keeps its scroll";
    // Batteries have no entry in allItems, so the slots are not touched and c1 and c2 stay
    // visible.
    list.DisplayAllItems(ItemType::battery);
    EXPECT_EQ(Shown(list), (std::vector<std::string>{"c1", "c2"})) << "a kind without a catalogue list shows nothing new";
    list.DisplaySpecificItemList({Wire("given")});
    EXPECT_EQ(Shown(list), (std::vector<std::string>{"given"}));
    // Taken before closing, because CloseInventory empties ItemSlotList. The slot object itself
    // still exists afterwards and must be inactive.
    GameObject* slot = list.ItemSlotList[1].Get();
    list.CloseInventory();
    EXPECT_TRUE(list.ItemSlotList.empty());
    EXPECT_FALSE(slot->activeSelf());
}

TEST_F(ItemListTest, AFlattenedSlotIsRestoredAndASlotWithoutComponentIsShownUnfilled) {
    Own(Wire("w1"));
    Own(Wire("w2"));
    auto& list = BuildList<InventoryDisplayBase>(false);
    list.DisplayInventory(ItemType::wire);
    // Scale 0 on x and y makes the first wire's slot invisible although it is active, so the next
    // display has to set the scale back to 1. The second wire's slot loses its Slot_Item, and the
    // list must still activate it without an item to fill in.
    list.ItemSlotList[1]->transform().localScale = {0, 0, 1};
    GameObject::Destroy(list.ItemSlotList[2]->GetComponent<Slot_Item>());
    list.DisplayInventory(ItemType::wire);
    EXPECT_EQ(list.ItemSlotList[1]->transform().localScale.x, 1.0f);
    EXPECT_TRUE(list.ItemSlotList[2]->activeSelf());
}

// Follows a tap from the slot's button through the backpack list to the panel given as
// SpecDisplay. The wire sits in slot 1, as in the other lists, and its name must arrive in the
// panel's name field.
TEST_F(ItemListTest, TappingASlotInTheBackpackShowsItsFacts) {
    GameObject& specs = pw::UIBuilder::CreateNode(canvas->transform(), "Specs");
    auto& panel = specs.AddComponent<ShopFactsPanel>();
    FactsPanelBuilder::Build(specs, panel);
    Own(Wire("w1"));
    auto& list = BuildList<InventoryDisplay_Backpack>(false);
    list.SpecDisplay = pw::Ref<ItemFactsPanel>(&panel);
    list.DisplayInventory(ItemType::not_specified);
    EXPECT_TRUE(list.ItemSlotList[1]->GetComponent<pw::Button>()->Click());
    EXPECT_EQ(panel.FactField_Name->TitleTxt->text, "w1");
}

// Keeps two cases apart: an item without an icon hides the picture, while no item at all shows
// noItemSprite. The inserted mark depends on the item's flag alone.
TEST_F(ItemListTest, ItemSlotShowsTheInsertedMarkTheIconOrItsEmptyPicture) {
    GameObject& slotObject = ItemListBuilder::BuildItemSlotTemplate(canvas->transform(), {96, 96});
    slotObject.SetActive(true);
    Slot_Item& slot = *slotObject.GetComponent<Slot_Item>();
    auto wire = Wire("w1");
    wire->inserted = true;
    slot.Assign(wire);
    EXPECT_TRUE(slot.insertedIcon->gameObject().activeSelf());
    EXPECT_TRUE(slot.itemDisplay->gameObject().activeSelf());
    EXPECT_EQ(slot.SerializableItem, wire);
    wire->icon = {};
    wire->inserted = false;
    // The slot holds the same wire object, so changes made to the wire show after Refresh without
    // a new Assign.
    slot.Refresh();
    EXPECT_FALSE(slot.insertedIcon->gameObject().activeSelf());
    EXPECT_FALSE(slot.itemDisplay->gameObject().activeSelf()) << "an item without an icon hides the picture";
    slot.noItemSprite = {"Art/UI/slot_empty.svg"};
    slot.Assign(nullptr);
    EXPECT_EQ(slot.itemDisplay->sprite, slot.noItemSprite);
    EXPECT_TRUE(slot.itemDisplay->gameObject().activeSelf());
    slot.Highlight(true);
    EXPECT_EQ(slot.background->color, slot.button->colors.highlighted);
    slot.Highlight(false);
    EXPECT_EQ(slot.background->color, slot.button->colors.normal);
}

// The slot bar: one widget per slot key.
class VapeItemSlotsTest : public DisplayTest {
protected:
    // Makes the widgets in the order of the template slots and copies key and kind from them,
    // which fixes the order ShownKeys reports. The store has two vapes so that a test can select
    // one other than the first.
    void SetUp() override {
        DisplayTest::SetUp();
        store = Store(2);
        GameObject& canvas = pw::UIBuilder::CreateCanvas("Canvas");
        std::vector<pw::Ref<Slot_VapeItemSlot>> widgets;
        for (const auto& slot : store->Template_vapeSlots) {
            GameObject& w = pw::UIBuilder::CreateNode(canvas.transform(), slot.slotKey);
            widgets.emplace_back(&w.AddComponent<Slot_VapeItemSlot>([&](Slot_VapeItemSlot& s) {
                s.slotKey = slot.slotKey;
                s.itemType = slot.type;
            }));
        }
        bar = &canvas.AddComponent<InventoryDisplay_VapeItemSlots>([&](InventoryDisplay_VapeItemSlots& b) {
            b.itemData = store;
            b.itemSlots = widgets;
        });
    }
    // Looks a widget up by its current key, so a widget whose slotKey was changed is no longer
    // found under the old one. An unknown key throws, which fails the test with the key in the
    // message.
    Slot_VapeItemSlot& Widget(const std::string& key) {
        for (const auto& w : bar->itemSlots) if (w->slotKey == key) return *w;
        throw std::runtime_error("no widget " + key);
    }
    // Joins the keys of the active widgets with commas in bar order; with none active the result
    // is empty.
    std::string ShownKeys() const {
        std::string keys;
        for (const auto& w : bar->itemSlots) if (w->gameObject().activeSelf()) keys += (keys.empty() ? "" : ",") + w->slotKey;
        return keys;
    }

    std::shared_ptr<Data_InventoryManager> store;
    InventoryDisplay_VapeItemSlots* bar = nullptr;
};

// Works on vape 1 to prove that the bar follows selected_VapeIndex. Mod(2) opens battery_1 and
// battery_2, and the coil-head tank with one place opens coilhead_1.
TEST_F(VapeItemSlotsTest, ShowsTheSlotsTheModAndTankOpenWithTheirItems) {
    store->selected_VapeIndex = 1;
    Data_Vape& vape = Vape(*store, 1);
    auto mod = core_test::Mod(2);
    ASSERT_TRUE(store->AddItem_VapeItemSlots(mod, "mod_1", vape));
    // Drops events sent while the mod was inserted, so the comparison below sees only what the
    // display sends, exactly one refresh.
    pw::UIEventBus::ClearSent();
    bar->DisplayVapeSlots();
    EXPECT_EQ(ShownKeys(), "mod_1,tank_1,battery_1,battery_2");
    EXPECT_EQ(Widget("mod_1").GetItem(), mod);
    EXPECT_EQ(pw::UIEventBus::Sent(), std::vector<std::string>{"Refresh_MainVapeSpecs"});
    ASSERT_TRUE(store->AddItem_VapeItemSlots(core_test::Tank(ItemType::coilhead, 1), "tank_1", vape));
    // DisplaySelectedVapeSlots reads the kind to show from the store, whereas the overload used
    // below takes it as an argument.
    store->display_ItemType = ItemType::coilhead;
    bar->DisplaySelectedVapeSlots();
    EXPECT_EQ(ShownKeys(), "coilhead_1");
    bar->DisplayVapeSlots(ItemType::battery);
    EXPECT_EQ(ShownKeys(), "battery_1,battery_2");
}

// The vape has no slot with the key coil_9, and the bar must throw instead of skipping the widget.
TEST_F(VapeItemSlotsTest, ASlotKeyTheVapeLacksStopsTheDisplay) {
    Widget("coil_2").slotKey = "coil_9";
    EXPECT_THROW(bar->DisplayVapeSlots(), pw::DataError);
}

// Both select methods write the slot key and its kind to the store. SelectVapeSlot alone also logs
// the choice and passes the widget to workshopScript, so after one call of each there is one log
// entry and one forwarded key.
TEST_F(VapeItemSlotsTest, ChoosingASlotSelectsItAndOnlyTheWorkshopChoiceGoesOn) {
    std::vector<std::string> forwarded;
    bar->workshopScript = [&](Slot_VapeItemSlot& w) { forwarded.push_back(w.slotKey); };
    pw::LogCapture log;
    bar->SelectVapeSlot(Widget("coil_2"));
    EXPECT_EQ(store->selected_SlotKey, "coil_2");
    EXPECT_EQ(store->selected_itemType, ItemType::coil);
    EXPECT_EQ(bar->selectedVapeItemSlot.Get(), &Widget("coil_2"));
    EXPECT_TRUE(log.Contains("VapeItemSlot selected"));
    bar->SelectChargerSlot(Widget("battery_3"));
    EXPECT_EQ(store->selected_SlotKey, "battery_3");
    EXPECT_EQ(store->selected_itemType, ItemType::battery);
    EXPECT_EQ(forwarded, std::vector<std::string>{"coil_2"});
    EXPECT_EQ(log.Count("VapeItemSlot selected"), 1);
}

TEST_F(VapeItemSlotsTest, WidgetsShowFillBarsForWhatRunsEmptyAndTheCottonBadge) {
    GameObject& canvas = pw::UIBuilder::CreateCanvas("Widget");
    pw::Slider& slider = pw::UIBuilder::CreateNode(canvas.transform(), "Bar").AddComponent<pw::Slider>();
    pw::Image& badge = pw::UIBuilder::CreatePanel(canvas.transform(), "Badge");
    // Slider and badge are set in the callback, before the widget first updates itself, so the bar
    // is already hidden at the next check.
    Slot_VapeItemSlot& widget = canvas.AddComponent<Slot_VapeItemSlot>([&](Slot_VapeItemSlot& w) {
        w.slider = pw::Ref<pw::Slider>(&slider);
        w.badgeDisplay = pw::Ref<pw::Image>(&badge);
    });
    EXPECT_FALSE(slider.gameObject().activeSelf()) << "an empty widget hides its bar from the start";
    auto tank = core_test::Tank(ItemType::coil, 1);
    tank->maxLiquidAmount = 10;
    tank->liquidAmount = 3;
    auto liquid = std::make_shared<Item_Liquid>();
    liquid->maxAmount = 30;
    liquid->amount = 12.5f;
    struct Case {
        const char* what;
        std::shared_ptr<Item> item;
        bool shown;
        float max, value;
    };
    // Numbers are the bar's maximum, then its value: Battery(4, 9) has charge 4 of 9, the tank 3
    // of 10. The zeros for the mod and for no item are not compared.
    const Case cases[] = {{"tank", tank, true, 10, 3},
                          {"liquid", liquid, true, 30, 12.5f},
                          {"battery", core_test::Battery(4, 9), true, 9, 4},
                          {"mod", core_test::Mod(1), false, 0, 0},
                          {"nothing", nullptr, false, 0, 0}};
    // One widget goes through the cases in order, so the mod, coming after the battery, also
    // proves that a visible bar is hidden again.
    for (const Case& c : cases) {
        widget.Assign(c.item);
        EXPECT_EQ(slider.gameObject().activeSelf(), c.shown) << c.what;
        if (!c.shown) continue;
        EXPECT_EQ(slider.maxValue(), c.max) << c.what;
        EXPECT_EQ(slider.value(), c.value) << c.what;
    }
    auto coil = core_test::Coil(true);
    coil->image_cottonBadge = {"Art/Items/cotton_badge.svg"};
    widget.Assign(coil);
    EXPECT_TRUE(badge.gameObject().activeSelf());
    EXPECT_EQ(badge.sprite, coil->image_cottonBadge);
    coil->RemoveCotton();
    widget.Refresh();
    EXPECT_FALSE(badge.gameObject().activeSelf()) << "cotton removed";
    // Puts the cotton back and removes the picture, so only the missing picture can keep the badge
    // hidden. The badge needs both.
    coil->hasCotton = true;
    coil->image_cottonBadge = {};
    widget.Refresh();
    EXPECT_FALSE(badge.gameObject().activeSelf()) << "no badge picture";
}

// Gives three chooser slots to a player with two vapes, so the third slot has no vape behind it.
// Selecting it must leave the store's index at 1, raise no click event and log one error.
TEST_F(VapeItemSlotsTest, VapeChooserFillsItsSlotsAndSelectsAVape) {
    GameObject& canvas = pw::UIBuilder::CreateCanvas("Chooser");
    std::vector<pw::Ref<Slot_Vape>> slots;
    for (int i = 0; i < 3; ++i) {
        GameObject& picture = pw::UIBuilder::CreateNode(canvas.transform(), "Vape" + std::to_string(i));
        Manager_VapeVisual& visual = picture.AddComponent<Manager_VapeVisual>([&](Manager_VapeVisual& v) { v.itemData = store; });
        slots.emplace_back(&picture.AddComponent<Slot_Vape>([&](Slot_Vape& s) { s.vapeDisplay = pw::Ref<Manager_VapeVisual>(&visual); }));
    }
    auto& chooser = canvas.AddComponent<InventoryDisplay_Vape>([&](InventoryDisplay_Vape& c) {
        c.itemData = store;
        c.vapeSlots = slots;
    });
    int clicks = 0;
    chooser.Events_onSlotClick.AddListener([&] { ++clicks; });
    chooser.DisplayVapeSlots();
    EXPECT_EQ(slots[0]->Vape(), store->player_vapes[0]);
    EXPECT_EQ(slots[1]->Vape(), store->player_vapes[1]);
    EXPECT_EQ(slots[2]->Vape(), nullptr) << "the player has two vapes";
    chooser.SelectVapeSlot(1);
    EXPECT_EQ(store->selected_VapeIndex, 1);
    EXPECT_EQ(chooser.selectedVapeSlot.Get(), slots[1].Get());
    EXPECT_EQ(clicks, 1);
    // Starts capturing only now, so the error count covers the failed selection alone.
    pw::LogCapture log;
    chooser.SelectVapeSlot(2);
    EXPECT_EQ(store->selected_VapeIndex, 1) << "no vape behind the third slot";
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(log.Errors().size(), 1u);
}

TEST_F(VapeItemSlotsTest, GenericSlotShowsOnlyTheGivenParts) {
    GameObject& canvas = pw::UIBuilder::CreateCanvas("Reward");
    pw::Image& image = pw::UIBuilder::CreatePanel(canvas.transform(), "Image");
    pw::Text& value = pw::UIBuilder::CreateLabel(canvas.transform(), "Value", "");
    pw::Text& title = pw::UIBuilder::CreateLabel(canvas.transform(), "Title", "");
    auto& slot = canvas.AddComponent<Slot_Generic>([&](Slot_Generic& s) {
        s.image = pw::Ref<pw::Image>(&image);
        s.text_value = pw::Ref<pw::Text>(&value);
        s.text_title = pw::Ref<pw::Text>(&title);
    });
    // Arguments are picture, value and title. The second call reverses what is given, which proves
    // that parts shown earlier are hidden again and the hidden title returns.
    slot.SetValues({"Art/UI/coin.svg"}, "250", "");
    EXPECT_TRUE(image.gameObject().activeSelf());
    EXPECT_EQ(image.sprite.path, "Art/UI/coin.svg");
    EXPECT_EQ(value.text, "250");
    EXPECT_FALSE(title.gameObject().activeSelf());
    slot.SetValues({}, "", "XP");
    EXPECT_FALSE(image.gameObject().activeSelf());
    EXPECT_FALSE(value.gameObject().activeSelf());
    EXPECT_EQ(title.text, "XP");
}
