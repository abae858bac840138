/*
 * Fills the keyed slots of a Data_Vape with small test items and compares its performance sums,
 * working state, charge and open slots with numbers worked out by hand. Items go in through
 * AsignItem, and RefreshSlotActiveStatus then decides from the mod and the tank which other slots
 * are open. Filling and opening are separate matters: the sums and the charge queries read what a
 * slot holds even while it is closed. The slots keep the shared item pointers they are given, so a
 * test can change an item after inserting it and see the next query follow.
 */
#include <gtest/gtest.h>

#include "core/CoreTestItems.h"
#include "core/Data_Vape.h"
#include "core/Item_Cotton.h"
#include "core/XPBoost.h"
#include "platform/runtime/DataError.h"
#include "platform/runtime/Debug.h"

namespace {

using namespace core_test;

// GoogleTest builds a new fixture for each test, so vape starts with the standard slots and no
// items every time.
class Data_VapeTest : public ::testing::Test {
protected:
    Data_Vape vape{"player_vape_0", StandardSlots()};

    // The result of Find is dereferenced unchecked, so pass only keys that StandardSlots supplies.
    Data_Vape::ItemSlot& Slot(const std::string& key) { return *vape.ItemSlots.Find(key); }
    void Put(const std::string& key, std::shared_ptr<Item> item) { Slot(key).AsignItem(std::move(item)); }
    // GetBatteries has to run first because it fills vape.batteries. Each call starts the list
    // afresh: two batteries still give two entries on a second call.
    std::vector<int> Charges() {
        vape.GetBatteries();
        std::vector<int> charges;
        for (const auto& b : vape.batteries) charges.push_back(b->charge);
        return charges;
    }
    // Keys come out in template order, so the expected lists in the tests depend on order as well
    // as content.
    std::vector<std::string> ActiveSlots() {
        std::vector<std::string> active;
        for (const auto& [key, slot] : vape.ItemSlots) {
            if (slot.active) active.push_back(key);
        }
        return active;
    }
};

TEST_F(Data_VapeTest, NewVapeHasTheTemplateSlotsInOrderAndOnlyModAndTankOpen) {
    std::vector<std::string> keys;
    for (const auto& [key, slot] : vape.ItemSlots) {
        EXPECT_EQ(slot.slotKey, key);
        EXPECT_EQ(slot.item, nullptr);
        keys.push_back(key);
    }
    // The slot container keeps the order of the template. Sorted by key, "battery_1" would come
    // first instead of "mod_1".
    EXPECT_EQ(keys, (std::vector<std::string>{"mod_1", "tank_1", "battery_1", "battery_2", "battery_3", "battery_4",
                                              "coil_1", "coil_2", "coilhead_1"}));
    EXPECT_EQ(Slot("coil_2").slotType, ItemType::coil);
    EXPECT_EQ(ActiveSlots(), (std::vector<std::string>{"mod_1", "tank_1"}));
    EXPECT_EQ(vape.name, "player_vape_0");
    EXPECT_EQ(vape.index, 0);
}

// Unfilled slots hold null items, which the sums and charge queries must pass over as zero.
TEST_F(Data_VapeTest, EmptyVapeSumsToZeroAndDoesNotWork) {
    EXPECT_EQ(vape.GetPerf_Speed(), 0.0f);
    EXPECT_EQ(vape.GetPerf_Amount(), 0.0f);
    EXPECT_EQ(vape.GetPerf_Dispers(), 0.0f);
    EXPECT_FALSE(vape.GetWorkingStatus());
    EXPECT_TRUE(vape.IsEmpty());
    EXPECT_EQ(vape.GetChargeAmount(), 0);
    EXPECT_EQ(vape.GetMaxChargeAmount(), 0);
}

TEST_F(Data_VapeTest, IsEmptyLooksOnlyAtModAndTank) {
    Put("battery_1", Battery(5));
    Put("coilhead_1", CoilHead());
    EXPECT_TRUE(vape.IsEmpty());
    Put("tank_1", Tank(ItemType::coilhead, 1));
    EXPECT_FALSE(vape.IsEmpty());
}

// The rule is mod and tank and any battery and (coil head or any wicked coil). The battery sits in
// battery_3, which a new vape has closed, and no refresh is made, so the check goes by slot
// contents and not by the active flag.
TEST_F(Data_VapeTest, WorkingNeedsModTankBatteryAndACoilHeadOrAWickedCoil) {
    struct Case {
        const char* what;
        bool mod, tank, battery3, coil1, coil1Wicked, coil2, coil2Wicked, coilHead;
        bool working;
    } cases[] = {
        {"everything but the coil's cotton", true, true, true, true, false, false, false, false, false},
        {"wicked first coil", true, true, true, true, true, false, false, false, true},
        {"bare first coil, wicked second", true, true, true, true, false, true, true, false, true},
        {"coil head, no coils", true, true, true, false, false, false, false, true, true},
        {"no battery", true, true, false, true, true, false, false, true, false},
        {"no mod", false, true, true, false, false, false, false, true, false},
        {"no tank", true, false, true, false, false, false, false, true, false},
        {"no coil and no coil head", true, true, true, false, false, false, false, false, false},
    };
    for (const Case& c : cases) {
        // Each case needs a vape of its own, or items from the previous row would remain in the
        // slots.
        Data_Vape v("v", StandardSlots());
        const auto put = [&v](const char* key, std::shared_ptr<Item> item) { v.ItemSlots.Find(key)->AsignItem(item); };
        if (c.mod) put("mod_1", Mod(1));
        if (c.tank) put("tank_1", Tank(ItemType::coil, 2));
        if (c.battery3) put("battery_3", Battery(0));  // charge plays no part
        if (c.coil1) put("coil_1", Coil(c.coil1Wicked));
        if (c.coil2) put("coil_2", Coil(c.coil2Wicked));
        if (c.coilHead) put("coilhead_1", CoilHead());
        EXPECT_EQ(v.GetWorkingStatus(), c.working) << c.what;
    }
}

// Speed is 10 + 1 + 100 + 1000 + 4 - 2 = 1113. The values differ in size so that one skipped slot
// shows up in the total, and the negative coil head proves that sums are not clamped per item.
TEST_F(Data_VapeTest, SumsAddEveryFilledSlotWhetherOrNotItIsActive) {
    Put("mod_1", Part<Item_Mod>("m", 10, 20, 30));
    Put("tank_1", Part<Item_Tank>("t", 1, 2, 3));
    Put("battery_1", Part<Item_Battery>("b1", 100, 200, 300));
    Put("battery_4", Part<Item_Battery>("b4", 1000, 2000, 3000));
    Put("coil_2", Part<Item_Coil>("c", 4, 5, 6));
    Put("coilhead_1", Part<Item_CoilHead>("h", -2, -3, -4));
    vape.RefreshSlotActiveStatus();  // the mod opens no slot at all
    EXPECT_EQ(vape.GetPerf_Speed(), 1113.0f);
    EXPECT_EQ(vape.GetPerf_Amount(), 2224.0f);
    EXPECT_EQ(vape.GetPerf_Dispers(), 3335.0f);
}

// The liquid bonus is all or nothing and is not scaled by the fill level. With 0.01 left, speed is
// 1 + 2.5 = 3.5; at exactly 0 only the tank's own 1 remains.
TEST_F(Data_VapeTest, TankLiquidCountsWholeOnlyWhileAnyIsLeft) {
    auto tank = Part<Item_Tank>("t", 1, 1, 1);
    tank->liquidPerf_speed = 2.5f;
    tank->liquidPerf_amount = 4.25f;
    tank->liquidPerf_disp = 0.5f;
    Put("tank_1", tank);

    tank->liquidAmount = 0.0f;
    EXPECT_EQ(vape.GetPerf_Speed(), 1.0f);
    EXPECT_EQ(vape.GetPerf_Amount(), 1.0f);
    EXPECT_EQ(vape.GetPerf_Dispers(), 1.0f);

    tank->liquidAmount = 0.01f;
    EXPECT_EQ(vape.GetPerf_Speed(), 3.5f);
    EXPECT_EQ(vape.GetPerf_Amount(), 5.25f);
    EXPECT_EQ(vape.GetPerf_Dispers(), 1.5f);
}

// ApplyCotton raises the coil's own perf_speed from 10 to 14, so the vape must not add
// perf_cotton_speed again, which would give 18.
TEST_F(Data_VapeTest, ACoilCountsWithItsCottonShareAlreadyInside) {
    auto coil = Part<Item_Coil>("c", 10, 10, 10);
    Put("coil_1", coil);
    Item_Cotton cotton;
    cotton.perf_speed = cotton.perf_amount = cotton.perf_disp = 4.0f;
    coil->ApplyCotton(cotton, 100.0f);
    EXPECT_EQ(vape.GetPerf_Speed(), 14.0f);
    coil->RemoveCotton();
    EXPECT_EQ(vape.GetPerf_Speed(), 10.0f);
}

// Units are taken one at a time and the fullest battery is chosen anew for each. Discharging 3
// from {5, 5, 2} goes {4, 5, 2}, {4, 4, 2}, {3, 4, 2}. A zero or negative amount takes nothing.
TEST_F(Data_VapeTest, DischargeTakesEachUnitFromTheFullestBatteryEarliestOnATie) {
    struct Case {
        std::vector<int> charges;
        int discharge;
        std::vector<int> after;
    } cases[] = {
        {{5, 5, 2}, 1, {4, 5, 2}},
        {{5, 5, 2}, 2, {4, 4, 2}},
        {{5, 5, 2}, 3, {3, 4, 2}},
        {{1, 2, 1}, 10, {0, 0, 0}},  // more than the total of 4: all empty, then stop
        {{3, 3}, 0, {3, 3}},
        {{3, 3}, -2, {3, 3}},
        {{0, 7}, 2, {0, 5}},
    };
    for (const Case& c : cases) {
        Data_Vape v("v", StandardSlots());
        for (std::size_t i = 0; i < c.charges.size(); ++i) {
            v.ItemSlots.Find(Data_Vape::BatterySlotKeys[i])->AsignItem(Battery(c.charges[i]));
        }
        v.DischargeBatteries(c.discharge);
        std::vector<int> after;
        // The list can be read directly here because DischargeBatteries has already filled it.
        for (const auto& b : v.batteries) after.push_back(b->charge);
        EXPECT_EQ(after, c.after) << "discharge " << c.discharge;
    }
}

// battery_4 is filled before battery_2, yet the charges read {2, 4}, so slot order counts and not
// the order of insertion.
TEST_F(Data_VapeTest, BatteriesAreTakenInSlotOrderSkippingEmptySlots) {
    Put("battery_4", Battery(4, 10));
    Put("battery_2", Battery(2, 20));
    EXPECT_EQ(Charges(), (std::vector<int>{2, 4}));
    EXPECT_EQ(vape.GetChargeAmount(), 6);
    EXPECT_EQ(vape.GetMaxChargeAmount(), 30);
    vape.RechargeAllBatteries();
    EXPECT_EQ(Charges(), (std::vector<int>{20, 10}));
    // The first battery drops from 20 to 15 and stays above the other's 10 throughout, leaving 15
    // + 10 = 25.
    vape.DischargeBatteries(5);  // all five from the fuller first battery
    EXPECT_EQ(vape.GetChargeAmount(), 25);

    // With no battery to pick from, discharging must simply end.
    Data_Vape noBatteries("v", StandardSlots());
    noBatteries.DischargeBatteries(3);
    EXPECT_EQ(noBatteries.GetChargeAmount(), 0);
}

TEST_F(Data_VapeTest, ModAndTankOpenTheFirstSlotsOfTheirKinds) {
    Put("mod_1", Mod(2));
    Put("tank_1", Tank(ItemType::coil, 2));
    vape.RefreshSlotActiveStatus();
    EXPECT_EQ(ActiveSlots(), (std::vector<std::string>{"mod_1", "tank_1", "battery_1", "battery_2", "coil_1", "coil_2"}));

    // Swapping the tank must close both coil slots as well as open the coil head slot, so a
    // refresh works out every flag again and does not just add openings.
    Put("tank_1", Tank(ItemType::coilhead, 1));
    vape.RefreshSlotActiveStatus();
    EXPECT_EQ(ActiveSlots(), (std::vector<std::string>{"mod_1", "tank_1", "battery_1", "battery_2", "coilhead_1"}));
}

TEST_F(Data_VapeTest, SmallerModClosesSlotsButTheirBatteriesStillCount) {
    Put("mod_1", Mod(4, 0));
    // Each battery has charge 3, maximum 5 and performance 1. Four of them give speed 4, charge 12
    // and maximum 20 even after the mod is reduced to one battery slot.
    for (const auto key : Data_Vape::BatterySlotKeys) Put(std::string(key), Battery(3, 5, 1));
    vape.RefreshSlotActiveStatus();
    EXPECT_TRUE(Slot("battery_4").active);

    Put("mod_1", Mod(1, 0));
    vape.RefreshSlotActiveStatus();
    EXPECT_EQ(ActiveSlots(), (std::vector<std::string>{"mod_1", "tank_1", "battery_1"}));
    EXPECT_EQ(vape.GetPerf_Speed(), 4.0f);
    EXPECT_EQ(vape.GetChargeAmount(), 12);
    EXPECT_EQ(vape.GetMaxChargeAmount(), 20);
}

// Two entries for the same kind add up: 1 + 9 asks for ten battery slots, and the four that exist
// are opened.
TEST_F(Data_VapeTest, SlotOpeningsAddUpAndNeverExceedTheSlotsThereAre) {
    auto mod = Mod(1);
    mod->AdditionalSlots.push_back({ItemType::battery, 9});
    Put("mod_1", mod);
    vape.RefreshSlotActiveStatus();
    EXPECT_EQ(ActiveSlots(), (std::vector<std::string>{"mod_1", "tank_1", "battery_1", "battery_2", "battery_3",
                                                       "battery_4"}));
}

// A refused item leaves the slot as it was, so the battery put in first must still be there after
// each case. An XPBoost has no item kind and gets the same message as a null pointer.
TEST_F(Data_VapeTest, AsignItemRefusesMissingUntypedAndWrongKindItems) {
    const auto battery = Battery(5);
    Put("battery_1", battery);
    struct Case {
        const char* what;
        std::shared_ptr<Item> item;
        const char* error;
    } cases[] = {
        {"a coil", Coil(true), "Trying to Asign item to slot with incorrect type"},
        {"no item", nullptr, "Trying to Asign not specified item"},
        {"an item without kind", std::make_shared<XPBoost>(), "Trying to Asign not specified item"},
    };
    for (const Case& c : cases) {
        // A capture per case keeps the error list down to the single message of that case.
        pw::LogCapture log;
        Slot("battery_1").AsignItem(c.item);
        EXPECT_EQ(log.Errors(), std::vector<std::string>{c.error}) << c.what;
        EXPECT_EQ(Slot("battery_1").GetItem(), battery) << c.what;
    }
    Slot("battery_1").RemoveItem();
    EXPECT_EQ(Slot("battery_1").GetItem(), nullptr);
}

// The performance sum needs each of its slot keys to exist. A missing slot is an error, unlike a
// slot that exists but is empty.
TEST_F(Data_VapeTest, ASlotKeyTheVapeLacksIsADataError) {
    auto slots = StandardSlots();
    slots.pop_back();  // no "coilhead_1"
    Data_Vape shortVape("short", slots);
    EXPECT_THROW(shortVape.GetPerf_Speed(), pw::DataError);
    // Battery queries skip missing battery slots rather than fail.
    auto noBattery3 = StandardSlots();
    // Index 4 is battery_3, after mod_1, tank_1, battery_1 and battery_2. battery_4 must still be
    // found behind the gap.
    noBattery3.erase(noBattery3.begin() + 4);
    Data_Vape gap("gap", noBattery3);
    gap.ItemSlots.Find("battery_4")->AsignItem(Battery(6));
    EXPECT_EQ(gap.GetChargeAmount(), 6);
}

// AsignItem compares only the type field, so a mod labelled as a battery gets into the slot. The
// mismatch surfaces later, when the charge query needs a real Item_Battery.
TEST_F(Data_VapeTest, AnItemWhoseClassDoesNotMatchItsKindIsADataError) {
    auto fake = Mod(1);
    fake->type = ItemType::battery;
    Put("battery_1", fake);
    EXPECT_THROW(vape.GetChargeAmount(), pw::DataError);
}

} // namespace
