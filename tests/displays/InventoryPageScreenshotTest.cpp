/*
 * Builds the inventory section from the loaded catalogue, brings it to a chosen state and saves a
 * picture of it. Copies of catalogue items fill a vape and the inventory, InventoryPage is built
 * over that store, and two button clicks then open the battery list and one battery's facts. The
 * checks cover the state reached before the picture is taken.
 */
#include <memory>
#include <string>

#include "core/Data_InventoryManager.h"
#include "core/Item_Coil.h"
#include "displays/DisplayTestSupport.h"
#include "displays/InventoryDisplay_Inventory.h"
#include "displays/InventoryDisplay_VapeItemSlots.h"
#include "displays/Slot_VapeItemSlot.h"
#include "displays/VapeInventoryFactsPanel.h"
#include "platform/gfx/RasterImage.h"
#include "platform/runtime/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIBuilder.h"
#include "platform/ui/UIRoot.h"
#include "screens/GameData.h"
#include "screens/InventoryPage.h"
#include "support/Screenshot.h"

using namespace displays_test;

// The section on a phone-sized canvas, between where the home screen's top and bottom bars go, with
// a vape half built from the real catalogue; the picture goes to the build folder for people to look at.
class InventoryPageScreenshotTest : public DisplayTest {};

TEST_F(InventoryPageScreenshotTest, HalfBuiltVapeWithTheBatteryListOpen) {
    auto store = pw::Resources::Load<Data_InventoryManager>("Data/InventoryManager");
    ASSERT_TRUE(store);
    store->Warmup();
    // Clones the catalogue item, so inserting it or giving the coil cotton does not alter the
    // catalogue's own object.
    auto copy = [&](const char* kind, int index) { return store->GetItemFromTypeAndIndex(kind, index)->Clone(); };
    Data_Vape& vape = Vape(*store);
    ASSERT_TRUE(store->AddItem_VapeItemSlots(copy("mod", 5), "mod_1", vape));
    ASSERT_TRUE(store->AddItem_VapeItemSlots(copy("tank", 4), "tank_1", vape));
    ASSERT_TRUE(store->AddItem_VapeItemSlots(copy("battery", 2), "battery_1", vape));
    auto coil = copy("coil", 1);
    // The cast to a reference throws if the catalogue entry is not a coil, so a wrong index cannot
    // pass unnoticed.
    dynamic_cast<Item_Coil&>(*coil).hasCotton = true;
    ASSERT_TRUE(store->AddItem_VapeItemSlots(coil, "coil_1", vape));
    for (int i : {1, 3, 4}) store->AddItem_Inventory(copy("battery", i));
    store->AddItem_Inventory(copy("liquid", 2));

    GameData data;
    data.inventory = store;
    pw::GameObject& canvas = pw::UIBuilder::CreateCanvas("Canvas_Home");
    pw::GameObject& page = pw::UIBuilder::CreateNode(canvas.transform(), "Page");
    pw::RectTransform::Of(page).Stretch(0, 104, 0, 116);
    const InventoryPage::Parts parts = InventoryPage::Build(page.transform(), data);
    InventoryPage::Refresh(parts);
    Slot_VapeItemSlot* battery2 = nullptr;
    // battery_1 is filled and battery_2 is still free. Clicking the free slot lists the batteries
    // in the inventory.
    for (const auto& w : parts.slotBar->itemSlots) if (w->slotKey == "battery_2") battery2 = w.Get();
    ASSERT_TRUE(battery2 && battery2->gameObject().GetComponent<pw::Button>()->Click());
    // Slot 0 stays hidden in these lists, so index 2 is the second visible battery. It is not
    // inserted, hence the Equip button.
    ASSERT_TRUE(parts.itemList->ItemSlotList[2]->GetComponent<pw::Button>()->Click());
    EXPECT_TRUE(parts.specPanel->Equip->gameObject().activeSelf());
    Frames(30);

    SaveScreenshot("inventory_page.png");
}
