/*
 * Plays the garage page built by GaragePage::Build on real game data: swiping between vapes,
 * filling a slot from the inventory list and starting the game with a finished vape. Tests act
 * through taps and drags or by calling the page's components directly, then check the store, the
 * saved preferences and the widgets. The helpers that own or equip items change only the store, so
 * the page has to be redrawn, by page.redraw or an event, before its widgets are checked.
 */
#include <string>

#include "core/Data_InventoryManager.h"
#include "core/Item_Mod.h"
#include "home/C_UICanvas.h"
#include "home/C_UISystem.h"
#include "home/C_UIWindow.h"
#include "home/InventoryManager.h"
#include "home/Manager_VapeVisual.h"
#include "home/UIView_MainVapeSpecs.h"
#include "home/UIView_StartScreen.h"
#include "home/VapeScroll.h"
#include "modes/ObjectPooler.h"
#include "platform/runtime/UIEventBus.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIBuilder.h"
#include "platform/ui/UITestSupport.h"
#include "screens/GaragePage.h"
#include "workshop/ItemSlotUI.h"
#include "support/Screenshot.h"

namespace {

using pw::GameObject;

// The garage page on a phone-sized canvas, inside a window system like the home screen's, with the
// real catalogue and three empty vapes.
class GarageTest : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        // The selected vape is kept in the preferences, so a choice saved by an earlier test would
        // otherwise be able to reach this one. TearDown clears them again for whatever runs next.
        pw::PlayerPrefs::DeleteAll();
        data = GameData::Load();
        data.inventory->Warmup();
        GameObject& canvas = pw::UIBuilder::CreateCanvas("Canvas_Home");
        root = &canvas;
        pw::UIBuilder::CreatePanel(canvas.transform(), "Background", pw::Theme::Background, 0);
        GameObject& pagesObject = pw::UIBuilder::CreateNode(canvas.transform(), "Canvas_Pages");
        pw::RectTransform::Of(pagesObject).Stretch(0, 110, 0, 134);
        C_UICanvas& pages = pagesObject.AddComponent<C_UICanvas>();
        GameObject& homeObject = pw::UIBuilder::CreateNode(pagesObject.transform(), "Window_Home");
        C_UIWindow& home = homeObject.AddComponent<C_UIWindow>([&](C_UIWindow& w) {
            w.type = "Home";
            w.parentCanvas = pw::Ref<C_UICanvas>(&pages);
        });
        page = GaragePage::Build(homeObject.transform(), pagesObject.transform(), pages, data, nullptr);
        GameObject::Create("UISystem").AddComponent<C_UISystem>([&](C_UISystem& s) {
            // The system knows two windows and starts on home; opening a slot later has to make
            // the items window the current one.
            s.assignOnly_Windows = {pw::Ref<C_UIWindow>(&home), pw::Ref<C_UIWindow>(page.itemsWindow)};
            s.currentWindow = pw::Ref<C_UIWindow>(&home);
        });
        Frames(2);
    }
    void TearDown() override {
        pw::PlayerPrefs::DeleteAll();
        UITest::TearDown();
    }

    Data_InventoryManager& Store() { return *data.inventory; }
    // Adds a clone to the inventory, so the catalogue's own item is not handed out and two owned
    // items of one kind stay distinct objects. The returned pointer is what tests compare by
    // identity.
    std::shared_ptr<Item> Owned(const std::string& kind, int index) {
        auto item = Store().GetItemFromTypeAndIndex(kind, index)->Clone();
        Store().AddItem_Inventory(item);
        return item;
    }
    // Takes the same path as a player's item: owned first, then put into the slot, then removed
    // from the inventory. Without the last step the item would be in the slot and in the list at
    // once.
    void Equip(int vape, const std::string& slot, const std::string& kind, int index) {
        auto item = Owned(kind, index);
        ASSERT_TRUE(Store().AddItem_VapeItemSlots(item, slot, vape));
        Store().DeleteItem_Inventory(item);
    }
    // Drags sideways from the centre of the selected vape; a positive dx goes right. The way is
    // cut into six moves, about 37 units each for 220, and the 30 frames at the end give the
    // carousel time to settle.
    void Drag(float dx) {
        const pw::Vector2 from = Centre(*Find("Vape_Selected"));
        Press(from);
        for (int i = 1; i <= 6; ++i) Move({from.x + dx * static_cast<float>(i) / 6.0f, from.y});
        Release({from.x + dx, from.y});
        Frames(30);
    }
    // Picture 1 is the selected vape in the middle, 0 the one before it and 2 the one after it.
    // Slot 0 of a picture is its mod.
    const pw::SpriteRef& PictureMod(int picture) { return page.carousel->VapeVisual[picture]->Slots[0].Image->sprite; }

    GameObject* Find(const std::string& name) const { return root->FindDeep(name); }

    GameData data;
    GaragePage::Built page;
    GameObject* root = nullptr;
};

TEST_F(GarageTest, SwipesAndButtonsChangeTheVapeAndTheChoiceIsKept) {
    // Vapes 0 and 2 get different mods and vape 1 stays empty, so each of the three can be told
    // apart by its picture.
    Equip(0, "mod_1", "mod", 1);
    Equip(2, "mod_1", "mod", 2);
    page.redraw();
    EXPECT_EQ(PictureMod(1), Store().GetItemFromTypeAndIndex("mod", 1)->icon);
    EXPECT_EQ(PictureMod(0), Store().GetItemFromTypeAndIndex("mod", 2)->icon) << "the previous vape of vape 0 is the last";

    Drag(40);
    EXPECT_EQ(Store().selected_VapeIndex, 0) << "a short drag springs back";

    Drag(220);  // to the right: the previous vape
    EXPECT_EQ(Store().selected_VapeIndex, 2);
    EXPECT_EQ(pw::PlayerPrefs::GetInt("selected_VapeIndex", -1), 2);
    EXPECT_EQ(PictureMod(1), Store().GetItemFromTypeAndIndex("mod", 2)->icon);
    // The vape after the last one is the first again, so picture 2 shows vape 0 and its mod 1.
    EXPECT_EQ(PictureMod(2), Store().GetItemFromTypeAndIndex("mod", 1)->icon);

    Drag(-220);
    EXPECT_EQ(Store().selected_VapeIndex, 0);

    Tap(Centre(*Find("Button_NextVape")));
    EXPECT_EQ(Store().selected_VapeIndex, 1);
    EXPECT_EQ(pw::PlayerPrefs::GetInt("selected_VapeIndex", -1), 1);
    // Vape 1 was left empty, so the picture must drop the sprite of the vape shown before and say
    // so in text.
    EXPECT_FALSE(page.carousel->VapeVisual[1]->Slots[0].Image->sprite.IsSet());
    EXPECT_EQ(page.carousel->VapeVisual[1]->text->text, "Empty Slot");
    Tap(Centre(*Find("Button_PreviousVape")));
    // From vape 1 the first tap leads to 0 and the second wraps round to 2.
    Tap(Centre(*Find("Button_PreviousVape")));
    EXPECT_EQ(Store().selected_VapeIndex, 2);
}

TEST_F(GarageTest, SwipeThresholdIsStrict) {
    VapeScroll& scroll = *page.carousel;
    // Half the spacing times the register amount: a spacing of 400 and an amount of 0.5, for
    // example, would give 100.
    const float threshold = scroll.width_spacing * 0.5f * scroll.swipeRegisterAmount;
    scroll.content->anchoredPosition = {threshold, 0};
    // Exactly on the threshold nothing changes; half a unit more is a swipe. The content is placed
    // by hand and no frames run, so the offset read at the end has not yet been animated away.
    scroll.InvBar_ScrollEnded();
    EXPECT_EQ(Store().selected_VapeIndex, 0);
    scroll.content->anchoredPosition = {threshold + 0.5f, 0};
    scroll.InvBar_ScrollEnded();
    EXPECT_EQ(Store().selected_VapeIndex, 2);
    EXPECT_FLOAT_EQ(scroll.content->anchoredPosition.x, -(threshold + 0.5f)) << "the new vape slides in from the far side";
}

TEST_F(GarageTest, OpeningABatterySlotListsTheOwnedBatteriesAndInsertingSwapsThem) {
    Equip(0, "mod_1", "mod", 2);
    auto first = Owned("battery", 1);
    auto second = Owned("battery", 2);
    page.redraw();
    ItemSlotUI& opener = *Find("Slot_battery_1")->GetComponent<ItemSlotUI>();
    InventoryManager& manager = *page.inventory;
    // Stands in for a tap on the slot: the manager remembers the slot, opens the items window and
    // fills the list for it.
    manager.A_SelectedVapeSlot(opener);
    EXPECT_EQ(C_UISystem::instance->currentWindow.Get(), page.itemsWindow);
    ASSERT_GE(manager.poolList.size(), 3u);
    // Widget 0 is reserved for the item already in the slot and stays hidden while the slot is
    // empty; the owned batteries follow from widget 1 in inventory order.
    EXPECT_FALSE(manager.poolList[0]->activeSelf());
    EXPECT_EQ(manager.poolList_ItemSlot[1]->GetItem(), first);
    EXPECT_EQ(manager.poolList_ItemSlot[2]->GetItem(), second);

    // Selecting comes first, because inserting takes no argument and works on the item selected
    // last.
    manager.A_SelectedItemInInventory(*manager.poolList_ItemSlot[2]);
    manager.A_InsertSelectedItemToVape();
    EXPECT_EQ(Store().player_vapes[0]->ItemSlots.Find("battery_1")->item, second);
    EXPECT_TRUE(manager.poolList[0]->activeSelf());
    EXPECT_EQ(manager.poolList_ItemSlot[0]->GetItem(), second);
    EXPECT_EQ(manager.poolList_ItemSlot[1]->GetItem(), first);
    // Two batteries exist in all: one now fills the slot's widget and the other widget 1, which
    // leaves the third without an item.
    EXPECT_FALSE(manager.poolList[2]->activeSelf());

    // Inserting the first one puts the second back at the end of the list.
    manager.A_SelectedItemInInventory(*manager.poolList_ItemSlot[1]);
    manager.A_InsertSelectedItemToVape();
    EXPECT_EQ(Store().player_vapes[0]->ItemSlots.Find("battery_1")->item, first);
    EXPECT_EQ(Store().inventoryItems.Find("battery")->back(), second);

    // Taking the battery out returns it to the inventory, so both are owned there again and none
    // is lost or doubled.
    manager.A_RemoveInsertedItem();
    EXPECT_EQ(Store().player_vapes[0]->ItemSlots.Find("battery_1")->item, nullptr);
    EXPECT_EQ(Store().inventoryItems.Find("battery")->size(), 2u);
}

// The list's widgets are the pool's: a list longer than the pool made up front grows the pool, and a
// shorter one shows only as many of them.
TEST_F(GarageTest, TheItemListTakesItsWidgetsFromThePool) {
    Equip(0, "mod_1", "mod", 2);
    // Alternates between battery 1 and battery 2, four of each, which makes eight separate items.
    for (int i = 0; i < 8; ++i) Owned("battery", 1 + i % 2);
    page.redraw();
    InventoryManager& manager = *page.inventory;
    ASSERT_TRUE(manager.ItemSlot_OP);
    // A reference to the pooler's own list, so its size further down is the one after the list has
    // been filled.
    const ObjectPooler::Pool& pool = *manager.ItemSlot_OP->GetAllPooledObjects(0);
    const std::size_t madeAhead = pool.size();
    EXPECT_GE(madeAhead, 2u);
    manager.A_SelectedVapeSlot(*Find("Slot_battery_1")->GetComponent<ItemSlotUI>());
    ASSERT_EQ(pool.size(), 9u) << "the slot's own widget and one for each battery";
    ASSERT_EQ(manager.poolList.size(), pool.size());
    int shown = 0;
    for (std::size_t i = 0; i < pool.size(); ++i) {
        // Comparing the objects themselves shows that the list holds the pool's widgets in the
        // pool's order, not copies.
        EXPECT_EQ(manager.poolList[i].Get(), pool[i].Get()) << i;
        EXPECT_EQ(pool[i]->transform().parent(), &manager.InventoryContent->transform()) << i;
        shown += pool[i]->activeSelf();
    }
    // One fewer than the nine widgets, because the battery slot is empty and its own widget stays
    // hidden.
    EXPECT_EQ(shown, 8);
}

TEST_F(GarageTest, BuildingAVapeClearsTheWarningsAndOpensTheStartButton) {
    // Searches for the label at each call, so it reads the text as it is at that moment.
    const auto startText = [this] { return Find("Button_Start")->Find("Text")->GetComponent<pw::Text>()->text; };
    page.redraw();
    EXPECT_EQ(startText(), "(Missing Parts)");
    Equip(0, "mod_1", "mod", 1);
    Equip(0, "tank_1", "tank", 1);
    Equip(0, "battery_1", "battery", 1);
    Equip(0, "coilhead_1", "coilhead", 1);
    // This time the event has to bring the page up to date; page.redraw is not called after the
    // parts go in.
    pw::UIEventBus::Send("LoadSuccessful");
    Frames(1);
    EXPECT_FALSE(Find("Button_Warnings")->activeSelf());
    EXPECT_EQ(startText(), "Start");

    // Empties the record, which would otherwise still hold LoadSuccessful; the comparison below
    // wants the tap's event and no other.
    pw::UIEventBus::ClearSent();
    Tap(Centre(*Find("Button_Start")));
    EXPECT_EQ(pw::UIEventBus::Sent(), std::vector<std::string>{"Open_MapSelection"});

    // The screenshot shows vape 1 built, with a half-built vape beside it.
    Equip(1, "mod_1", "mod", 2);
    Equip(2, "tank_1", "tank", 2);
    page.redraw();
    Frames(2);
    SaveScreenshot("garage_page.png");
}

} // namespace
