#pragma once

#include <memory>
#include <string>

#include "core/Data_InventoryManager.h"
#include "core/CoreTestItems.h"

// A store with a few empty standard vapes and the means to fill their slots, for the garage tests.
namespace home_test {

inline std::shared_ptr<Data_InventoryManager> Store(int vapes) {
    auto store = std::make_shared<Data_InventoryManager>();
    store->Template_vapeSlots = core_test::StandardSlots();
    for (int i = 0; i < vapes; ++i) {
        store->player_vapes.push_back(std::make_shared<Data_Vape>("Vape " + std::to_string(i + 1), store->Template_vapeSlots));
    }
    return store;
}

inline void Put(Data_Vape& vape, const std::string& slotKey, std::shared_ptr<Item> item) {
    vape.ItemSlots.Find(slotKey)->AsignItem(std::move(item));
    vape.RefreshSlotActiveStatus();
}

inline void PutWorkingCoilHeadVape(Data_Vape& vape, int charge) {
    Put(vape, "mod_1", core_test::Mod(1));
    Put(vape, "tank_1", core_test::Tank(ItemType::coilhead, 1));
    Put(vape, "battery_1", core_test::Battery(charge));
    Put(vape, "coilhead_1", core_test::CoilHead());
}

} // namespace home_test
