#include "core/Item.h"

#include "platform/runtime/ContentReader.h"

void Item::Read(const pw::ContentReader& reader) {
    reader.Read("icon", icon);
    reader.Read("name", name);
    reader.Read("index", index);
    reader.Read("price", price);
    reader.Read("price_premium", price_premium);
    reader.ReadEnum("type", type, ItemTypeNames);
    reader.Read("inserted", inserted);
    if (reader.Has("AdditionalSlots")) {
        std::vector<AdditionalSlot> slots;
        reader.ReadArray("AdditionalSlots", [&slots](const pw::ContentReader& entry) {
            AdditionalSlot slot;
            entry.ReadEnum("itemType", slot.itemType, ItemTypeNames);
            entry.Read("supportedSlotCount", slot.supportedSlotCount);
            slots.push_back(slot);
        });
        AdditionalSlots = std::move(slots);
    }
    reader.Read("invisibleInShop", invisibleInShop);
    reader.Read("lvlUnlock", lvlUnlock);
    reader.Read("discount", discount);
    // The vape casts slot items to their class by kind, so a mod asset that calls itself a battery
    // must be caught here, where the file can still be named.
    if (kind_ != ItemType::not_specified && type != kind_) {
        reader.Fail("type", "must be '" + ToString(kind_) + "' for this class, found '" + ToString(type) + "'");
    }
}
