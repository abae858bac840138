/*
 * Keeps the item catalogue, the player's inventory and the player's vapes, and moves items between
 * the last two. Warmup loads the catalogue once and creates empty inventory lists and vapes;
 * PrepareToLoadData rebuilds only the player's part. Items are shared pointers compared by
 * identity, so the same object travels between an inventory list and a vape slot, and its inserted
 * flag follows. Moves put the item in its new place before removing it from the old one, so a
 * refusal loses nothing. Discounts are kept as records and written onto the catalogue items.
 */
#include "core/Data_InventoryManager.h"

#include <algorithm>
#include <array>
#include <utility>

#include "platform/runtime/ContentReader.h"
#include "platform/runtime/DataError.h"
#include "platform/runtime/Debug.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/Resources.h"
#include "platform/storage/PlayerPrefs.h"

PW_REGISTER_ASSET(Data_InventoryManager);

namespace {

// Pairs each catalogue key with the resource folder its items are loaded from. A kind missing here
// has no list in allItems, so discounts skip it and GetItemFromTypeAndIndex finds nothing.
constexpr std::array<std::pair<std::string_view, std::string_view>, 8> kCatalogueFolders = {{
    {"mod", "Items/Mods"},
    {"tank", "Items/Tanks"},
    {"battery", "Items/Battery"},
    {"coil", "Items/Coils"},
    {"cotton", "Items/Cotton"},
    {"liquid", "Items/Liquid"},
    {"wire", "Items/Wires"},
    {"coilhead", "Items/Coilheads"},
}};

constexpr int kDiscountPercent = 20;

// Inventory lists are created under Template_itemTypes_strings but looked up under this key, so
// the two spellings must agree or items of that kind are turned away.
std::string KindKey(const Item& item) { return ToString(item.type); }

} // namespace

void Data_InventoryManager::Read(const pw::ContentReader& reader) {
    reader.ReadEnumList("Template_itemTypes", Template_itemTypes, ItemTypeNames);
    reader.Read("Template_itemTypes_strings", Template_itemTypes_strings);
    // Without this field the current slots stay as they are. With it, the new list is built aside
    // and replaces the old one, so reading again does not append to it.
    if (reader.Has("Template_vapeSlots")) {
        std::vector<VapeSlotTemplate> slots;
        reader.ReadArray("Template_vapeSlots", [&slots](const pw::ContentReader& entry) {
            VapeSlotTemplate slot;
            entry.ReadEnum("type", slot.type, ItemTypeNames);
            entry.Read("slotKey", slot.slotKey);
            slots.push_back(std::move(slot));
        });
        Template_vapeSlots = std::move(slots);
    }
    reader.Read("maxVapeCount", maxVapeCount);
}

void Data_InventoryManager::OnAfterDeserialize() {
    pw::Debug::Log("Deserialize data_inventoryManager");
    player_vapes.clear();
    allItems.Clear();
    // Lets the next Warmup load the catalogue and build the vapes again, since both were just
    // cleared. The inventory lists are left alone.
    warmedup = false;
}

// The length check runs on every call and only logs. The rest is guarded by warmedup because
// Prepare_Vapes appends: with maxVapeCount 3, a second pass would add player_vape_3 to
// player_vape_5.
void Data_InventoryManager::Warmup() {
    if (Template_itemTypes_strings.size() != Template_itemTypes.size()) {
        pw::Debug::LogError("Template_itemTypes.Length != Template_itemTypes_strings.Length");
    }
    if (warmedup) return;
    LoadResources_allItems();
    Prepare_InventoryItems();
    Prepare_Vapes();
    warmedup = true;
    pw::Debug::Log("Warming Up Data_InventoryManager");
}

void Data_InventoryManager::LoadResources_allItems() {
    allItems.Clear();
    for (const auto& [key, folder] : kCatalogueFolders) {
        ItemList items = pw::Resources::LoadAll<Item>(folder);
        // The loader's order is the files' order; lookups need index order.
        for (std::size_t i = 0; i < items.size(); ++i) {
            // Sorts by swapping any smaller index forward: 3, 1, 2 becomes 1, 3, 2 in the first
            // pass and 1, 2, 3 in the second.
            for (std::size_t j = i + 1; j < items.size(); ++j) {
                if (items[j]->index < items[i]->index) std::swap(items[i], items[j]);
            }
        }
        allItems.Set(std::string(key), std::move(items));
    }
}

void Data_InventoryManager::Prepare_InventoryItems() {
    // Starts at 1, so the first template entry gets no inventory list here.
    for (std::size_t p = 1; p < Template_itemTypes_strings.size(); ++p) {
        // A kind that already has a list keeps it: its items would otherwise be dropped.
        if (!inventoryItems.Contains(Template_itemTypes_strings[p])) inventoryItems.Set(Template_itemTypes_strings[p], {});
    }
}

void Data_InventoryManager::Prepare_Vapes() {
    pw::Debug::Log("Prepare_Vapes");
    for (int i = 0; i < maxVapeCount; ++i) {
        // The name uses the current size, so numbering starts at 0 on an empty list and continues
        // from whatever is already there.
        const std::string vapeName = "player_vape_" + std::to_string(player_vapes.size());
        player_vapes.push_back(std::make_shared<Data_Vape>(vapeName, Template_vapeSlots));
    }
    selected_VapeIndex = pw::PlayerPrefs::GetInt("selected_VapeIndex", 0);
}

// Both containers are cleared first because the helpers keep what they find: one leaves existing
// lists untouched, the other appends vapes. The catalogue stays loaded.
void Data_InventoryManager::PrepareToLoadData() {
    inventoryItems.Clear();
    player_vapes.clear();
    Prepare_InventoryItems();
    Prepare_Vapes();
}

// A null item throws, but a kind without a list is only logged and the item stays unchanged.
// Nothing is returned, so a caller about to drop its own hold on the item must check for the list
// first. Duplicates are not detected.
void Data_InventoryManager::AddItem_Inventory(const std::shared_ptr<Item>& item) {
    if (!item) throw pw::DataError("AddItem_Inventory(): no item given");
    const std::string key = KindKey(*item);
    ItemList* list = inventoryItems.Find(key);
    if (!list) {
        pw::Debug::LogError("AddItem_Inventory() inventoryItems doesn't contain key: " + key + ";");
        return;
    }
    item->inserted = false;
    list->push_back(item);
}

void Data_InventoryManager::DeleteItem_Inventory(const std::shared_ptr<Item>& item) {
    if (!item) throw pw::DataError("DeleteItem_Inventory(): no item given");
    const std::string key = KindKey(*item);
    ItemList* list = inventoryItems.Find(key);
    // Finds this very object, not an equal one. Without a list the iterator is a placeholder that
    // the next test never compares.
    const auto at = list ? std::find(list->begin(), list->end(), item) : ItemList::iterator{};
    if (!list || at == list->end()) {
        pw::Debug::LogError("RemoveItem_Inventory() inventoryItems doesn't contain key or item: " + key);
        return;
    }
    list->erase(at);
}

Data_Vape& Data_InventoryManager::VapeAt(int vapeIndex) {
    // The null test comes last because it reads the element, which is valid only once the range
    // has been checked.
    if (vapeIndex < 0 || static_cast<std::size_t>(vapeIndex) >= player_vapes.size() || !player_vapes[vapeIndex]) {
        throw pw::DataError("no player vape at position " + std::to_string(vapeIndex) + " (the player has " +
                            std::to_string(player_vapes.size()) + ")");
    }
    return *player_vapes[vapeIndex];
}

bool Data_InventoryManager::AddItem_VapeItemSlots(const std::shared_ptr<Item>& item, std::string_view slotKey,
                                                  int vapeIndex) {
    return AddItem_VapeItemSlots(item, slotKey, VapeAt(vapeIndex));
}

// Does not take the new item out of the inventory; MoveItem_InventoryToVapeSlot does that after a
// true result. On false the slot and the inventory are unchanged.
bool Data_InventoryManager::AddItem_VapeItemSlots(const std::shared_ptr<Item>& item, std::string_view slotKey,
                                                  Data_Vape& vape) {
    Data_Vape::ItemSlot* slot = vape.ItemSlots.Find(slotKey);
    if (!slot) {
        pw::Debug::LogError("AddItem_VapeItemSlots() player_selectedVape.ItemSlots doesn't contain key: " +
                            std::string(slotKey));
        return false;
    }
    // The slot is checked before its previous item is moved out: moving first and letting the slot
    // refuse the new item afterwards would leave the slot empty, and the caller, which then deletes
    // the new item from the inventory, would lose it.
    if (!slot->CanAsign(item.get())) return false;
    if (slot->item && slot->item->type != ItemType::not_specified) {
        // The argument refers to the slot's own pointer, so the slot may be emptied only after the
        // inventory has its copy. This also sets the old item's inserted flag to false.
        AddItem_Inventory(slot->item);
        DeleteItem_VapeSlot(slotKey, vape);
    }
    item->inserted = true;
    slot->AsignItem(item);
    return true;
}

void Data_InventoryManager::DeleteItem_VapeSlot(std::string_view slotKey, int vapeIndex) {
    DeleteItem_VapeSlot(slotKey, VapeAt(vapeIndex));
}

// Empties the slot without returning the item to the inventory; a caller that wants to keep it
// must add it there first.
void Data_InventoryManager::DeleteItem_VapeSlot(std::string_view slotKey, Data_Vape& vape) {
    Data_Vape::ItemSlot* slot = vape.ItemSlots.Find(slotKey);
    if (!slot || !slot->item) {
        pw::Debug::LogError("RemoveItem_VapeItemSlots() inventoryItems doesn't contain key or item: " +
                            std::string(slotKey));
        return;
    }
    slot->RemoveItem();
}

// Searches only the list of the item's own kind, by identity. Null gives false.
bool Data_InventoryManager::IsInInventory(const std::shared_ptr<Item>& item) const {
    const ItemList* list = item ? inventoryItems.Find(KindKey(*item)) : nullptr;
    return list && std::find(list->begin(), list->end(), item) != list->end();
}

bool Data_InventoryManager::MoveItem_InventoryToVapeSlot(const std::shared_ptr<Item>& item, std::string_view slotKey,
                                                         int vapeIndex) {
    if (!IsInInventory(item)) {
        pw::Debug::LogWarning("MoveItem_InventoryToVapeSlot(): the item is not in the inventory; slot " + std::string(slotKey) +
                              " keeps what it holds");
        return false;
    }
    // Taken out of the inventory only once the slot holds it, so a refused item is never lost.
    if (!AddItem_VapeItemSlots(item, slotKey, vapeIndex)) return false;
    // The slot's former item is in the inventory by now, but removal by identity still takes the
    // right one. With A in the inventory and B in the slot, the list goes from A to A, B and then
    // to B, while the slot holds A.
    DeleteItem_Inventory(item);
    return true;
}

bool Data_InventoryManager::MoveItem_VapeSlotToInventory(const std::shared_ptr<Item>& item, std::string_view slotKey,
                                                         int vapeIndex) {
    // A null item is refused without looking at the vape, so a bad vapeIndex throws only when an
    // item is given.
    const Data_Vape::ItemSlot* slot = item ? VapeAt(vapeIndex).ItemSlots.Find(slotKey) : nullptr;
    if (!slot || slot->item != item) {
        pw::Debug::LogWarning("MoveItem_VapeSlotToInventory(): the item is not in vape slot " + std::string(slotKey));
        return false;
    }
    // Checked up front because AddItem_Inventory only logs a missing list; emptying the slot after
    // that would lose the item.
    if (!inventoryItems.Contains(KindKey(*item))) {
        pw::Debug::LogError("MoveItem_VapeSlotToInventory(): the inventory has no list for " + KindKey(*item));
        return false;
    }
    AddItem_Inventory(item);
    DeleteItem_VapeSlot(slotKey, vapeIndex);
    return true;
}

// The index counts from 1 and is turned into a position, not searched for, so the items' indexes
// must run from 1 without gaps. With indexes 1, 2, 4, asking for 3 returns the item numbered 4,
// and asking for 4 fails.
std::shared_ptr<Item> Data_InventoryManager::GetItemFromTypeAndIndex(std::string_view type, int index) const {
    const ItemList* list = allItems.Find(type);
    if (!list || index < 1 || static_cast<std::size_t>(index - 1) >= list->size()) {
        pw::Debug::LogError("Item that you are looking for doesn't exist");
        return nullptr;
    }
    return (*list)[index - 1];
}

void Data_InventoryManager::GenerateDiscounts() {
    pw::Debug::Log("GenerateDiscounts");
    allItems_BonusInfo.clear();
    for (const std::string& key : Template_itemTypes_strings) {
        const ItemList* list = allItems.Find(key);
        if (!list) continue;
        for (std::size_t p = 0; p < list->size(); ++p) {
            if ((*list)[p] && pw::Random::Range(0, 2) == 0) {
                // Records the position counted from 0, not Item::index: the third item of a kind
                // is stored as 2.
                allItems_BonusInfo.emplace_back(key, static_cast<int>(p), kDiscountPercent);
            }
        }
    }
    ApplyDiscounts();
}

// Clears the old discounts before applying the records, so an item whose record has gone returns
// to 0 and the method can be repeated after the records change. If two records name the same item,
// the later one wins.
void Data_InventoryManager::ApplyDiscounts() {
    for (const std::string& key : Template_itemTypes_strings) {
        if (ItemList* list = allItems.Find(key)) {
            for (const auto& item : *list) {
                if (item) item->discount = 0;
            }
        }
    }
    for (const ItemBonusInfo& bonus : allItems_BonusInfo) {
        if (bonus.discount <= 0 || bonus.type.empty()) continue;
        ItemList* list = allItems.Find(bonus.type);
        // A saved discount may name an item the catalogue has since lost.
        if (!list || bonus.index < 0 || static_cast<std::size_t>(bonus.index) >= list->size()) continue;
        if (const auto& item = (*list)[bonus.index]) item->discount = bonus.discount;
    }
}

// Unlike the lookups that log and carry on, an unknown kind throws here, with the calling
// operation named in the message.
Data_InventoryManager::ItemList& Data_InventoryManager::CatalogueList(std::string_view key, const char* operation) {
    ItemList* list = allItems.Find(key);
    if (!list) throw pw::DataError(std::string(operation) + ": the catalogue has no kind '" + std::string(key) + "'");
    return *list;
}

void Data_InventoryManager::ApplyIndexes() {
    for (const auto& [key, list] : allItems) ApplyIndexes(key);
}

void Data_InventoryManager::ApplyIndexes(std::string_view key) {
    ItemList& list = CatalogueList(key, "ApplyIndexes");
    for (std::size_t p = 0; p < list.size(); ++p) {
        Item& item = *list[p];
        pw::Debug::Log(std::to_string(p) + ". " + item.name + " = " + std::to_string(p + 1));
        // Position 0 gets index 1, which is the numbering GetItemFromTypeAndIndex expects. The
        // order of the list itself does not change.
        item.index = static_cast<int>(p + 1);
    }
}

void Data_InventoryManager::ApplyNames() {
    for (const auto& [key, list] : allItems) ApplyNames(key);
}

// Stops with an exception at the first item without an icon; items before it in the list have
// already been renamed.
void Data_InventoryManager::ApplyNames(std::string_view key) {
    for (const auto& item : CatalogueList(key, "ApplyNames")) {
        if (!item->icon.IsSet()) throw pw::DataError("ApplyNames: catalogue item '" + item->name + "' has no icon");
        item->name = item->icon.Name();
    }
}

// Discounts come from GenerateDiscounts and from the save, so there is nothing left to prepare.
void Data_InventoryManager::Prepare_allItemsBonusInfo() {}
