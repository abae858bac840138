#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/Item.h"
#include "core/ItemBonusInfo.h"
#include "core/ItemType.h"
#include "core/OrderedMap.h"
#include "platform/runtime/DataAsset.h"

class Data_Vape;

// Everything the game knows about items: the catalogue by kind, the player's owned items by kind,
// the player's vapes, the current selection and the shop discounts. Owned items live in exactly one
// place at a time, an inventory list or a vape slot; the moves below keep it that way.
class Data_InventoryManager final : public pw::DataAsset {
public:
    struct VapeSlotTemplate {
        ItemType type = ItemType::not_specified;
        std::string slotKey;
    };
    using ItemList = std::vector<std::shared_ptr<Item>>;

    // Per kind key, sorted by `index`: the item with index n is at position n - 1.
    OrderedMap<ItemList> allItems;
    // Editor-set; only its length is used, to check the next field.
    std::vector<ItemType> Template_itemTypes;
    // Kind keys in ItemType value order, "not_specified" first.
    std::vector<std::string> Template_itemTypes_strings;
    std::vector<VapeSlotTemplate> Template_vapeSlots;
    // Per kind key, the owned items not in a vape, in the order they came.
    OrderedMap<ItemList> inventoryItems;
    std::vector<std::shared_ptr<Data_Vape>> player_vapes;
    std::vector<ItemBonusInfo> allItems_BonusInfo;
    int selected_VapeIndex = 0;
    std::string selected_SlotKey;
    ItemType selected_itemType = ItemType::not_specified;
    std::shared_ptr<Item> selected_Item;
    ItemType display_ItemType = ItemType::not_specified;
    int maxVapeCount = 0;
    bool warmedup = false;

    Data_InventoryManager() = default;
    Data_InventoryManager(const Data_InventoryManager&) = delete;
    Data_InventoryManager& operator=(const Data_InventoryManager&) = delete;

    void Read(const pw::ContentReader& reader) override;
    // A new run starts with no catalogue and no vapes; Warmup builds them.
    void OnAfterDeserialize() override;

    void Warmup();
    void LoadResources_allItems();
    void Prepare_InventoryItems();
    void Prepare_Vapes();
    // Empties the inventory and the vapes before a save is restored into them.
    void PrepareToLoadData();

    void AddItem_Inventory(const std::shared_ptr<Item>& item);
    void DeleteItem_Inventory(const std::shared_ptr<Item>& item);
    // Puts `item` into the slot, moving the slot's previous item back to the inventory. Returns false,
    // with the slot and the inventory untouched, when the slot is missing or does not take the item;
    // callers take the item out of the inventory only on true, so a refused item is never lost.
    bool AddItem_VapeItemSlots(const std::shared_ptr<Item>& item, std::string_view slotKey, int vapeIndex);
    bool AddItem_VapeItemSlots(const std::shared_ptr<Item>& item, std::string_view slotKey, Data_Vape& vape);
    // Empties the slot; the item is neither moved nor unmarked, callers decide where it goes.
    void DeleteItem_VapeSlot(std::string_view slotKey, int vapeIndex);
    void DeleteItem_VapeSlot(std::string_view slotKey, Data_Vape& vape);
    // The player's two moves. A screen can still show an item that has since moved, or one that a
    // load has replaced with a new object; each move takes only the object that is where the move
    // expects it (the same object, not an equal one) and otherwise changes nothing and says so.
    // Moves `item` from the inventory into the slot.
    bool MoveItem_InventoryToVapeSlot(const std::shared_ptr<Item>& item, std::string_view slotKey, int vapeIndex);
    // Moves `item`, the item in the slot, back to the inventory.
    bool MoveItem_VapeSlotToInventory(const std::shared_ptr<Item>& item, std::string_view slotKey, int vapeIndex);
    // Whether `item` itself is in the inventory now.
    bool IsInInventory(const std::shared_ptr<Item>& item) const;
    // The catalogue item itself (not a copy) of kind `type` with 1-based `index`, or null.
    std::shared_ptr<Item> GetItemFromTypeAndIndex(std::string_view type, int index) const;

    void GenerateDiscounts();
    void ApplyDiscounts();
    // Authoring tools: make `index` = position + 1 and `name` = icon name, the invariants the
    // catalogue lookups rely on.
    void ApplyIndexes();
    void ApplyIndexes(std::string_view key);
    void ApplyNames();
    void ApplyNames(std::string_view key);
    void Prepare_allItemsBonusInfo();

private:
    Data_Vape& VapeAt(int vapeIndex);
    ItemList& CatalogueList(std::string_view key, const char* operation);
};

// Data_Vape is built from VapeSlotTemplate, so it can only be defined after this class; including it
// here lets users of the store reach player_vapes with this one include.
#include "core/Data_Vape.h"
