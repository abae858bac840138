/*
 * Turns a list of items into a row of visible, clickable slot objects. The display calls choose a
 * list from the store and pass it to DisplaySpecificItemList, which first readies enough hidden
 * slots and then fills and shows the ones it needs. ItemSlotList holds the slots in use; with a
 * pooler set they come from poolList, a copy of the pool's list, otherwise they are instantiated
 * here. Clicks come back through SelectItemSlot, which derived displays override.
 */
#include "displays/InventoryDisplayBase.h"

#include <string>

#include "core/Data_InventoryManager.h"
#include "displays/ISlot.h"
#include "modes/ObjectPooler.h"
#include "platform/runtime/Debug.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"

// Guards the store-based calls: a missing store is logged with the operation's name, and the
// caller returns without touching the slots.
bool InventoryDisplayBase::HasStore(const char* operation) const {
    if (itemData) return true;
    pw::Debug::LogError(std::string(operation) + ": " + gameObject().name + " has no itemData");
    return false;
}

InventoryDisplayBase::ItemList InventoryDisplayBase::Gather(const Data_InventoryManager& store, bool catalogue) {
    ItemList all;
    for (const auto& [key, list] : catalogue ? store.allItems : store.inventoryItems) all.insert(all.end(), list.begin(), list.end());
    return all;
}

void InventoryDisplayBase::DisplayInventory(const std::shared_ptr<Item>& similarItem) {
    // Goes through the virtual overload taking a type, so a derived class that overrides only that
    // one also handles calls made with an item.
    DisplayInventory(similarItem ? similarItem->type : ItemType::not_specified);
}

void InventoryDisplayBase::DisplayInventory(ItemType itemType) {
    if (!HasStore("DisplayInventory")) return;
    if (itemType == ItemType::not_specified) {
        DisplaySpecificItemList(Gather(*itemData, false));
    } else {
        const ItemList* list = itemData->inventoryItems.Find(ToString(itemType));
        // A kind without a list is logged and leaves the slots and scroll position as they were;
        // an existing but empty list goes on and brings up the warning.
        if (!list) {
            pw::Debug::LogError("DisplayInventory: the inventory has no list for " + ToString(itemType));
            return;
        }
        DisplaySpecificItemList(*list);
    }
    // Moves the content back to its origin, so a new list does not open at the old list's scroll
    // position.
    if (pw::RectTransform* content = Parent_ItemSlotsContent.Get()) {
        content->anchoredPosition = {0.0f, 0.0f};
        content->gameObject().transform().localPosition = {0.0f, 0.0f, 0.0f};
    }
}

void InventoryDisplayBase::DisplayAllItems(const std::shared_ptr<Item>& similarItem) {
    DisplayAllItems(similarItem ? similarItem->type : ItemType::not_specified);
}

void InventoryDisplayBase::DisplayAllItems(ItemType itemType) {
    if (!HasStore("DisplayAllItems")) return;
    if (itemType == ItemType::not_specified) {
        DisplaySpecificItemList(Gather(*itemData, true));
        return;
    }
    // Unlike DisplayInventory, a kind missing from the catalogue is passed over without a log
    // entry, and the slots keep what they showed.
    if (const ItemList* list = itemData->allItems.Find(ToString(itemType))) DisplaySpecificItemList(*list);
}

void InventoryDisplayBase::DisplaySpecificItemList(const ItemList& items) {
    // A copy: filling a slot may run code that changes the store's list being shown.
    const ItemList shown = items;
    PrepareSlots(shown.size());
    DisplayItems(shown);
}

// Hides the slots and forgets them without destroying the objects. The empty ItemSlotList makes
// the next PrepareSlots build or fetch the list again; pooled slots are then taken from poolList.
void InventoryDisplayBase::CloseInventory() {
    for (const pw::Ref<pw::GameObject>& slot : ItemSlotList) {
        if (pw::GameObject* s = slot.Get()) s->SetActive(false);
    }
    ItemSlotList.clear();
}

void InventoryDisplayBase::SelectItemSlot(pw::GameObject&) {}

void InventoryDisplayBase::PrepareSlots(std::size_t n) {
    // One more than the items, for the reserved slot 0: three items need four slots, and the items
    // land in slots 1 to 3.
    if (ObjectPooler) PreparePooledSlots(n + 1);
    else PreparePlainSlots(n + 1);
    // A longer list shown before leaves its slots behind; they must not show its items.
    for (const pw::Ref<pw::GameObject>& slot : ItemSlotList) {
        if (pw::GameObject* s = slot.Get()) s->SetActive(false);
    }
}

void InventoryDisplayBase::PreparePlainSlots(std::size_t count) {
    pw::GameObject* slotTemplate = Template_ItemSlot.Get();
    pw::RectTransform* content = Parent_ItemSlotsContent.Get();
    // Only the shortfall is created: with four slots present and a count of six, two are added.
    // New slots are wired here once, as slots already in the list keep their listener.
    while (ItemSlotList.size() < count) {
        if (!slotTemplate || !content) {
            pw::Debug::LogError("PrepareSlots: " + gameObject().name + " needs Template_ItemSlot and Parent_ItemSlotsContent");
            return;
        }
        pw::GameObject& slot = pw::GameObject::Instantiate(*slotTemplate, &content->gameObject().transform());
        slot.SetActive(false);
        ItemSlotList.emplace_back(&slot);
        WireSlot(slot);
    }
}

void InventoryDisplayBase::PreparePooledSlots(std::size_t count) {
    ::ObjectPooler& pooler = *ObjectPooler;
    ObjectPooler::Pool* pool = pooler.GetAllPooledObjects(itemSlotPoolID);
    pw::GameObject* slotTemplate = Template_ItemSlot.Get();
    pw::RectTransform* content = Parent_ItemSlotsContent.Get();
    if (!pool || !content) {
        pw::Debug::LogError("PrepareSlots: " + gameObject().name + " needs object pool " + std::to_string(itemSlotPoolID) +
                            " and Parent_ItemSlotsContent");
        return;
    }
    pw::Transform& parent = content->gameObject().transform();
    // Grows the pool's own list, so slots made here are there for later calls too.
    while (pool->size() < count) {
        if (!slotTemplate) {
            pw::Debug::LogError("PrepareSlots: " + gameObject().name + " needs Template_ItemSlot to fill its pool");
            return;
        }
        pw::GameObject& slot = pw::GameObject::Instantiate(*slotTemplate, &parent);
        slot.SetActive(false);
        pool->emplace_back(&slot);
    }
    // poolList is replaced only when it is too short, and ItemSlotList likewise, so a display that
    // already has enough slots skips the parenting and wiring below.
    if (poolList.size() < count) poolList = *pool;
    if (ItemSlotList.size() >= count) return;
    ItemSlotList = poolList;
    for (std::size_t i = 0; i < ItemSlotList.size(); ++i) {
        pw::GameObject* slot = ItemSlotList[i].Get();
        if (!slot) continue;
        slot->SetActive(false);
        slot->transform().SetParent(&parent, false);
        // The sibling index follows the list index, which keeps the order on screen equal to the
        // order of ItemSlotList even when pooled objects come from another parent.
        slot->transform().SetSiblingIndex(static_cast<int>(i));
        WireSlot(*slot);
    }
}

void InventoryDisplayBase::WireSlot(pw::GameObject& slot) {
    pw::Button* button = slot.GetComponent<pw::Button>();
    if (!button) return;
    // A pooled slot is wired again after each CloseInventory; without this, one click would call
    // SelectItemSlot once per wiring.
    button->onClick.RemoveAllListeners();
    const pw::Ref<InventoryDisplayBase> self(this);
    const pw::Ref<pw::GameObject> target(&slot);
    // Captures references instead of raw pointers and resolves them at click time, so a click does
    // nothing once either object can no longer be resolved.
    button->onClick.AddListener([self, target] {
        InventoryDisplayBase* display = self.Get();
        pw::GameObject* object = target.Get();
        if (display && object) display->SelectItemSlot(*object);
    });
}

void InventoryDisplayBase::DisplayItems(const ItemList& items) {
    // The second bound covers slot preparation that stopped early: items without a slot are left
    // out instead of reading past the list.
    for (std::size_t i = 0; i < items.size() && i + 1 < ItemSlotList.size(); ++i) {
        pw::GameObject* slot = ItemSlotList[i + 1].Get();
        if (!slot) continue;
        pw::Transform& t = slot->transform();
        // A slot scaled to zero would stay invisible even when active, so it is brought back to
        // full size.
        if (t.localScale.x == 0.0f) t.localScale = {1.0f, 1.0f, 1.0f};
        slot->SetActive(true);
        if (auto* itemSlot = slot->GetComponent<ISlot<Item>>()) itemSlot->Assign(items[i]);
    }
    if (pw::GameObject* warning = NoItemsAvailableWarning.Get()) warning->SetActive(items.empty());
}

void InventoryDisplayBase::RemapReferences(const pw::CloneMap& map) {
    map.Remap(Template_ItemSlot);
    map.Remap(Parent_ItemSlotsContent);
    map.Remap(scrollRect);
    map.Remap(NoItemsAvailableWarning);
    map.Remap(ObjectPooler);
    for (auto& slot : ItemSlotList) map.Remap(slot);
    for (auto& slot : poolList) map.Remap(slot);
}
