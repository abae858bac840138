/*
 * Finds the selected vape in the inventory store and, building on that, the tank in its "tank_1"
 * slot, throwing instead of returning null.
 */
#include "vaping/SelectedVape.h"

#include <string>

#include "core/Data_InventoryManager.h"
#include "core/Item_Tank.h"
#include "platform/runtime/DataError.h"

Data_Vape& SelectedVape::Of(const Data_InventoryManager* store, std::string_view who) {
    if (!store) throw pw::DataError(std::string(who) + ": itemData is not set");
    const int index = store->selected_VapeIndex;
    // The size is cast to int so that a negative index is not compared as a huge unsigned number.
    // An empty list fails for any index.
    if (index < 0 || index >= static_cast<int>(store->player_vapes.size()) || !store->player_vapes[index]) {
        throw pw::DataError(std::string(who) + ": selected_VapeIndex " + std::to_string(index) + " is outside the player's " +
                            std::to_string(store->player_vapes.size()) + " vapes");
    }
    return *store->player_vapes[index];
}

std::shared_ptr<Item_Tank> SelectedVape::TankOf(const Data_InventoryManager* store, std::string_view who) {
    Data_Vape& vape = Of(store, who);
    const Data_Vape::ItemSlot* slot = vape.ItemSlots.Find("tank_1");
    if (!slot) throw pw::DataError(std::string(who) + ": vape '" + vape.name + "' has no slot 'tank_1'");
    // An empty slot and an item of another kind both give null here. The result shares ownership
    // with the slot.
    auto tank = std::dynamic_pointer_cast<Item_Tank>(slot->item);
    if (!tank) throw pw::DataError(std::string(who) + ": vape '" + vape.name + "' holds no tank in slot 'tank_1'");
    return tank;
}
