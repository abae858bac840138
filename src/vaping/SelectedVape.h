#pragma once

#include <memory>
#include <string_view>

class Data_InventoryManager;
class Data_Vape;
class Item_Tank;

// The vape the player vapes with and its tank, as every stage of the turn finds them. A store that is
// missing, a selection outside the player's vapes or a vape without a tank is a data error naming the
// stage that asked.
class SelectedVape final {
public:
    static Data_Vape& Of(const Data_InventoryManager* store, std::string_view who);
    static std::shared_ptr<Item_Tank> TankOf(const Data_InventoryManager* store, std::string_view who);
};
