#pragma once

#include <memory>
#include <vector>

#include "core/Item.h"
#include "core/ItemType.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

class Data_InventoryManager;
class ObjectPooler;

namespace pw {
class GameObject;
class RectTransform;
class ScrollRect;
}

// A scrolled list of item slots: the player's inventory (all of it or one kind), the catalogue, or
// any given list. Slot 0 is kept back for the item already in the vape slot, so the list's items go to
// slots 1..n. Slot objects are reused from call to call, from a pool when one is set.
class InventoryDisplayBase : public pw::ComponentOf<InventoryDisplayBase> {
public:
    using ItemList = std::vector<std::shared_ptr<Item>>;

    std::shared_ptr<Data_InventoryManager> itemData;
    pw::Ref<pw::GameObject> Template_ItemSlot;
    int itemSlotPoolID = 0;
    pw::Ref<pw::RectTransform> Parent_ItemSlotsContent;
    pw::Ref<pw::ScrollRect> scrollRect;
    std::vector<pw::Ref<pw::GameObject>> ItemSlotList;
    pw::Ref<pw::GameObject> NoItemsAvailableWarning;
    pw::Ref<::ObjectPooler> ObjectPooler;
    std::vector<pw::Ref<pw::GameObject>> poolList;

    // The owned items of `similarItem`'s kind; with no item, all owned items.
    virtual void DisplayInventory(const std::shared_ptr<Item>& similarItem);
    // The owned items of one kind; not_specified lists every kind, in the store's order.
    virtual void DisplayInventory(ItemType itemType);
    virtual void DisplayAllItems(const std::shared_ptr<Item>& similarItem);
    virtual void DisplayAllItems(ItemType itemType);
    virtual void DisplaySpecificItemList(const ItemList& items);
    virtual void CloseInventory();
    virtual void SelectItemSlot(pw::GameObject& slot);

    void RemapReferences(const pw::CloneMap& map) override;

protected:
    // Makes slot objects 0..n ready and hidden.
    void PrepareSlots(std::size_t n);
    // Shows item i in slot i + 1.
    void DisplayItems(const ItemList& items);
    // Every owned (or catalogue) item, list by list in the store's order.
    static ItemList Gather(const Data_InventoryManager& store, bool catalogue);

private:
    void PreparePlainSlots(std::size_t count);
    void PreparePooledSlots(std::size_t count);
    void WireSlot(pw::GameObject& slot);
    bool HasStore(const char* operation) const;
};
