#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/Data_InventoryManager.h"
#include "core/Item.h"
#include "core/Item_Battery.h"
#include "core/ItemType.h"
#include "core/OrderedMap.h"
#include "platform/runtime/DataAsset.h"

// One player vape: a fixed set of named slots built from the slot template. Answers what the game
// asks about a vape (performance sums, whether it can be vaped, its charge, which slots the mod and
// tank open) and drains or refills its batteries.
class Data_Vape final : public pw::DataAsset {
public:
    struct ItemSlot {
        std::string slotKey;
        ItemType slotType = ItemType::not_specified;
        std::shared_ptr<Item> item;
        // Usable with the mod and tank now in the vape; see RefreshSlotActiveStatus.
        bool active = false;

        ItemSlot(std::string _slotKey, ItemType _slotType, std::shared_ptr<Item> _item);

        // Logs and keeps the previous item when `_item` is missing, has no kind or the wrong kind.
        void AsignItem(std::shared_ptr<Item> _item);
        void RemoveItem();
        const std::shared_ptr<Item>& GetItem() const { return item; }
        // Whether AsignItem would take `_item`; logs the same errors as AsignItem when it would not.
        bool CanAsign(const Item* _item) const;
    };

    static constexpr std::array<std::string_view, 4> BatterySlotKeys = {"battery_1", "battery_2", "battery_3",
                                                                        "battery_4"};
    static constexpr std::array<std::string_view, 2> CoilSlotKeys = {"coil_1", "coil_2"};

    int index = 0;
    std::string name;
    bool charging = false;
    // In slot template order.
    OrderedMap<ItemSlot> ItemSlots;
    // Shown in the inspector only; nothing reads or writes it.
    std::vector<std::shared_ptr<Item>> SerializableItemSlots;
    // Scratch list, rebuilt by GetBatteries before every battery operation.
    std::vector<std::shared_ptr<Item_Battery>> batteries;

    Data_Vape() = default;
    // `t_index` is not stored: only a save sets `index`.
    Data_Vape(int t_index, std::string t_name, const std::vector<Data_InventoryManager::VapeSlotTemplate>& Template_vapeTypes);
    Data_Vape(std::string t_name, const std::vector<Data_InventoryManager::VapeSlotTemplate>& Template_vapeTypes);
    Data_Vape(const Data_Vape&) = delete;
    Data_Vape& operator=(const Data_Vape&) = delete;

    // Plain float sums over every filled slot (active or not), plus the tank's liquid while it has
    // any. A slot key of the standard template that the vape lacks is a pw::DataError.
    float GetPerf_Speed() const;
    float GetPerf_Amount() const;
    float GetPerf_Dispers() const;
    // Mod, tank, a battery, and a coil head or a wicked coil.
    bool GetWorkingStatus() const;
    // Neither a mod nor a tank.
    bool IsEmpty() const;

    void GetBatteries();
    int GetChargeAmount();
    int GetMaxChargeAmount();
    void RechargeAllBatteries();
    // Takes each unit from the fullest battery (the earliest on a tie), so batteries drain evenly.
    void DischargeBatteries(int discharge);

    void RefreshSlotActiveStatus();

    // A slot key the vape lacks is a pw::DataError.
    const ItemSlot& Slot(std::string_view key) const;
    bool Holds(std::string_view key) const { return Slot(key).item != nullptr; }

private:
    enum class Performance { Speed, Amount, Dispers };

    float PerformanceSum(Performance which) const;
    template <class Kind>
    std::shared_ptr<Kind> ItemAs(const ItemSlot& slot) const;
};
