/*
 * Drives the workshop flow from picking a step and a vape slot to starting a minigame, and reads
 * the outcome from the UI event log, the stored preferences and the inventory. The vape chooser,
 * the slot bar and the flow share one store, so tests can change it behind the widgets. The calls
 * run in the order PickMinigame, SelectVapeSlot, PickedVapeItemSlot, StartMinigame; with a step
 * pending in the preferences, Start does the picking instead.
 */
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "../displays/DisplayTestSupport.h"
#include "core/Item_Wire.h"
#include "displays/InventoryDisplay_Vape.h"
#include "displays/InventoryDisplay_VapeItemSlots.h"
#include "displays/Slot_Vape.h"
#include "displays/Slot_VapeItemSlot.h"
#include "platform/runtime/Debug.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/UIEventBus.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/UIView.h"
#include "core/Item_Cotton.h"
#include "workshop/MiniGameManager_CoilTwisting.h"
#include "workshop/MiniGameManager_Cotton.h"
#include "workshop/WorkshopSceneManger.h"

using displays_test::Vape;

class WorkshopSceneMangerTest : public displays_test::DisplayTest {
protected:
    void SetUp() override {
        DisplayTest::SetUp();
        store = displays_test::Store(2);
        pw::GameObject& root = pw::GameObject::Create("Workshop");
        std::vector<pw::Ref<Slot_Vape>> vapes;
        for (int i = 0; i < 2; ++i) vapes.emplace_back(&pw::GameObject::Create("Vape", &root.transform()).AddComponent<Slot_Vape>());
        auto& vapeChooser = root.AddComponent<InventoryDisplay_Vape>([&](InventoryDisplay_Vape& v) {
            v.itemData = store;
            v.vapeSlots = vapes;
        });
        vapeChooser.DisplayVapeSlots();
        widget = &pw::GameObject::Create("VapeSlot_coil_1", &root.transform()).AddComponent<Slot_VapeItemSlot>([](Slot_VapeItemSlot& s) {
            s.slotKey = "coil_1";
            s.itemType = ItemType::coil;
        });
        auto& slotBar = root.AddComponent<InventoryDisplay_VapeItemSlots>([&](InventoryDisplay_VapeItemSlots& b) {
            b.itemData = store;
            b.itemSlots = {pw::Ref<Slot_VapeItemSlot>(widget)};
        });
        pw::GameObject& confirmation = pw::GameObject::Create("Window_Confirmation");
        view = &confirmation.AddComponent<pw::UIView>();
        confirmation.SetActive(false);
        MiniGameManager_CoilTwisting& twist = pw::GameObject::Create("Twist").AddComponent<MiniGameManager_CoilTwisting>();
        twist.gameObject().SetActive(false);
        MiniGameManager_Cotton& wick = pw::GameObject::Create("Wick").AddComponent<MiniGameManager_Cotton>();
        wick.gameObject().SetActive(false);
        flow = &root.AddComponent<WorkshopSceneManger>([&](WorkshopSceneManger& m) {
            m.itemData = store;
            m.Script_Vape = pw::Ref<InventoryDisplay_Vape>(&vapeChooser);
            m.Script_VapeItemSlots = pw::Ref<InventoryDisplay_VapeItemSlots>(&slotBar);
            m.Script_CoilMinigame = pw::Ref<MiniGameManager_CoilTwisting>(&twist);
            m.Script_CottonMinigame = pw::Ref<MiniGameManager_Cotton>(&wick);
            m.Window_Confirmation = pw::Ref<pw::UIView>(view);
        });
        // Events sent while the displays were being built must not count as the test's own.
        pw::UIEventBus::ClearSent();
    }
    // An event stays in the log until ClearSent, so a test that expects silence has to clear it
    // first.
    static bool Sent(const std::string& event) {
        const auto& sent = pw::UIEventBus::Sent();
        return std::find(sent.begin(), sent.end(), event) != sent.end();
    }

    std::shared_ptr<Data_InventoryManager> store;
    Slot_VapeItemSlot* widget = nullptr;
    pw::UIView* view = nullptr;
    WorkshopSceneManger* flow = nullptr;
};

// The window opens when the step would replace something: a twist over a coil of either kind, or
// cotton over a wicked coil. An empty slot, or an unwicked coil waiting for its cotton, leads to
// the item list at once. The slot is remembered either way.
TEST_F(WorkshopSceneMangerTest, AnOccupiedSlotAsksFirstAndAnyOtherGoesStraightToTheItems) {
    const struct {
        MinigameType type;
        std::shared_ptr<Item> inSlot;
        bool asks;
    } cases[] = {
        {MinigameType::Coil, nullptr, false},
        {MinigameType::Coil, core_test::Coil(false), true},
        {MinigameType::Coil, core_test::Coil(true), true},
        {MinigameType::Cotton, core_test::Coil(false), false},
        {MinigameType::Cotton, core_test::Coil(true), true},
    };
    for (const auto& c : cases) {
        pw::UIEventBus::ClearSent();
        view->gameObject().SetActive(false);
        flow->PickMinigame(static_cast<int>(c.type));
        widget->Assign(c.inSlot);
        flow->Script_VapeItemSlots->SelectVapeSlot(*widget);
        flow->PickedVapeItemSlot();
        EXPECT_EQ(view->gameObject().activeSelf(), c.asks);
        EXPECT_EQ(Sent("GoTo_SelectInventoryItem"), !c.asks);
        EXPECT_EQ(flow->selectedVapeSlot.Get(), widget);
    }
}

// Step 1 is a twist, 2 is cotton and 0 means nothing is pending. Start takes the vape and slot
// from the preferences and refuses a cotton step if either does not exist, such as vape 7, or if
// the coil is missing or already wicked. A refused step still sets minigameType to Cotton.
TEST_F(WorkshopSceneMangerTest, APendingStepOpensTheItemListOnceForTheStoredVapeAndSlot) {
    const struct {
        int pending;
        int vape;
        std::string slotKey;
        bool coilInSlot;
        bool wicked;
        bool opens;
        MinigameType type;
    } cases[] = {
        {2, 1, "coil_1", true, false, true, MinigameType::Cotton},
        // A twist left halfway made no coil to wick; one over a wicked coil left that coil there.
        {2, 1, "coil_1", false, false, false, MinigameType::Cotton},
        {2, 1, "coil_1", true, true, false, MinigameType::Cotton},
        {2, 1, "coil_9", true, false, false, MinigameType::Cotton},
        {2, 7, "coil_1", true, false, false, MinigameType::Cotton},
        {1, 1, "coil_1", false, false, true, MinigameType::Coil},
        {0, 1, "coil_1", true, false, false, MinigameType::Coil},
    };
    for (const auto& c : cases) {
        pw::UIEventBus::ClearSent();
        flow->minigameType = MinigameType::Coil;
        // The rows that open name vape 1, so starting from vape 0 shows that the stored vape
        // replaces the selected one.
        store->selected_VapeIndex = 0;
        store->selected_SlotKey = c.slotKey;
        const auto coil = core_test::Coil(c.wicked);
        // The coil goes into vape 1 under coil_1 whatever the row names, so the rows with vape 7
        // or coil_9 are refused for the bad address and not for want of a coil.
        Vape(*store, 1).ItemSlots.Find("coil_1")->item = c.coilInSlot ? coil : nullptr;
        pw::PlayerPrefs::SetInt("Selected_WorkshopMinigame", c.pending);
        pw::PlayerPrefs::SetInt(c.pending == 1 ? "Selected_TwistCoils_SelectedVape" : "Selected_AddCotton_SelectedVape", c.vape);
        pw::PlayerPrefs::SetString(c.pending == 1 ? "Selected_TwistCoils_SlotKey" : "Selected_AddCotton_SlotKey", c.slotKey);
        flow->Start();
        Frames(20);
        // The delay ends between frame 20 and frame 30, so a check right after Start would miss
        // the event.
        EXPECT_FALSE(Sent("GoTo_SelectInventoryItem")) << "not before its delay";
        Frames(10);
        EXPECT_EQ(Sent("GoTo_SelectInventoryItem"), c.opens) << c.pending << " " << c.vape << " " << c.slotKey;
        // The fallback of -1 tells a missing key from one set to 0. The step is cleared even when
        // it was refused, or the next Start would try it again.
        EXPECT_EQ(pw::PlayerPrefs::GetInt("Selected_WorkshopMinigame", -1), 0);
        EXPECT_EQ(flow->minigameType, c.type);
        if (c.opens) {
            EXPECT_EQ(store->selected_VapeIndex, c.vape);
            EXPECT_EQ(store->selected_SlotKey, "coil_1");
            EXPECT_EQ(flow->selectedVapeSlot.Get(), widget);
        }
        // The widget has to hold vape 1's coil, so the slot bar must be refreshed after the vape
        // changes.
        if (c.opens && c.pending == 2) {
            EXPECT_EQ(widget->GetItem(), coil);
        }
    }
}

// Starting a twist takes the wire out of the inventory and, in the same call, stores step 2 with
// the current vape and slot. Start reads that record later to bring the player back for the
// cotton.
TEST_F(WorkshopSceneMangerTest, StartingATwistSpendsTheWireOnceAndLeavesTheCottonStepPending) {
    auto wire = std::make_shared<Item_Wire>();
    store->AddItem_Inventory(wire);
    store->selected_VapeIndex = 1;
    store->selected_SlotKey = "coil_1";
    flow->selectedItem = wire;
    flow->StartMinigame();
    EXPECT_FALSE(store->IsInInventory(wire));
    EXPECT_EQ(flow->Script_CoilMinigame->selected_wire, wire);
    EXPECT_TRUE(Sent("GoTo_Minigame_Coil"));
    EXPECT_EQ(pw::PlayerPrefs::GetInt("Selected_WorkshopMinigame"), 2);
    EXPECT_EQ(pw::PlayerPrefs::GetString("Selected_AddCotton_SlotKey"), "coil_1");
    EXPECT_EQ(pw::PlayerPrefs::GetInt("Selected_AddCotton_SelectedVape"), 1);
    // The same wire again (a second tap, or an item a load has replaced) starts nothing.
    store->AddItem_Inventory(std::make_shared<Item_Wire>());
    pw::UIEventBus::ClearSent();
    // The wire is selected again so that the inventory alone decides: the wire is gone from it,
    // and the new one must not be spent in its place.
    flow->selectedItem = wire;
    flow->StartMinigame();
    EXPECT_FALSE(Sent("GoTo_Minigame_Coil"));
    EXPECT_EQ(store->inventoryItems.Find("wire")->size(), 1u);
}

// StartMinigame has to read the slot from the store again, because the widget was filled before
// the load and holds the old coil. It also refuses a pack that is only a copy of the one in the
// inventory: items are matched by object, not by content.
TEST_F(WorkshopSceneMangerTest, WickingTakesTheCoilAndThePackTheStoreHoldsNow) {
    const auto pack = std::make_shared<Item_Cotton>();
    pack->ammount = 5;
    store->AddItem_Inventory(pack);
    store->selected_VapeIndex = 1;
    Data_Vape::ItemSlot& slot = *Vape(*store, 1).ItemSlots.Find("coil_1");
    slot.item = core_test::Coil(false);
    flow->PickMinigame(static_cast<int>(MinigameType::Cotton));
    flow->Script_VapeItemSlots->DisplayVapeSlots(ItemType::coil);
    flow->Script_VapeItemSlots->SelectVapeSlot(*widget);
    flow->PickedVapeItemSlot();
    // A load puts new objects in the slot and the inventory after the choice.
    const auto loadedCoil = core_test::Coil(false);
    slot.item = loadedCoil;
    flow->selectedItem = std::make_shared<Item_Cotton>(*pack);
    flow->StartMinigame();
    EXPECT_FALSE(Sent("GoTo_Minigame_Cotton")) << "a pack no longer in the inventory";
    flow->selectedItem = pack;
    flow->StartMinigame();
    EXPECT_TRUE(Sent("GoTo_Minigame_Cotton"));
    EXPECT_EQ(flow->Script_CottonMinigame->selected_cotton, pack);
    EXPECT_EQ(flow->Script_CottonMinigame->selected_coil, loadedCoil);
}
