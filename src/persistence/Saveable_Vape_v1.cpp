/*
 * Saves a vape with the contents of its slots and puts them back into an existing vape. Each slot
 * item passes through Saveable_Item_v1 both ways. Restoring never adds slots: it fills those the
 * live vape already has, matched by key.
 */
#include "persistence/Saveable_Vape_v1.h"

#include "core/Data_InventoryManager.h"
#include "core/Data_Vape.h"
#include "platform/runtime/Debug.h"

Saveable_Vape_v1 Saveable_Vape_v1::From(const Data_Vape& originalVape) {
    Saveable_Vape_v1 record;
    record.index = originalVape.index;
    record.name = originalVape.name;
    record.charging = originalVape.charging;
    // The placeholder that leads the list; it carries no item.
    record.SavedItemSlots.emplace_back(std::string("null"), 0, std::nullopt);
    for (const auto& [key, slot] : originalVape.ItemSlots) {
        record.SavedItemSlots.emplace_back(slot.slotKey, static_cast<std::int32_t>(slot.slotType),
                                           Saveable_Item_v1::From(slot.item.get()));
    }
    return record;
}

void Saveable_Vape_v1::TransferToOriginal(Data_Vape& originalVape, Data_InventoryManager& itemData) const {
    originalVape.index = index;
    // Set before the slots are restored, because the error message below uses the name.
    originalVape.name = name.value_or("");
    originalVape.charging = charging;
    for (const Saveable_ItemSlot_v1& entry : SavedItemSlots) {
        if (!entry.slotKey) continue;
        Data_Vape::ItemSlot* live = originalVape.ItemSlots.Find(*entry.slotKey);
        if (!live) continue;
        std::shared_ptr<Item> item = entry.item ? entry.item->GenerateOriginal(itemData) : nullptr;
        const auto slotType = static_cast<ItemType>(entry.typeIndex);
        // Three types have to agree: the saved slot's, the live slot's and the item's own. A slot
        // saved without an item passes and empties the live one.
        if (item && (slotType != live->slotType || item->type != slotType)) {
            pw::Debug::LogError("Save: slot " + *entry.slotKey + " of " + originalVape.name + " cannot hold a " +
                                ToString(item->type) + "; it was put back in the inventory");
            itemData.AddItem_Inventory(item);
            item = nullptr;
        }
        *live = Data_Vape::ItemSlot(*entry.slotKey, live->slotType, item);
        // Item is null here if it went to the inventory, so just a mounted item is marked as
        // inserted.
        if (item) item->inserted = true;
    }
}
