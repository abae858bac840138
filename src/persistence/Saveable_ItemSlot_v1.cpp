/*
 * Fills a slot record from its three values, moving the key and the item in instead of copying
 * them.
 */
#include "persistence/Saveable_ItemSlot_v1.h"

#include <utility>

Saveable_ItemSlot_v1::Saveable_ItemSlot_v1(std::optional<std::string> slotKey, std::int32_t typeIndex,
                                           std::optional<Saveable_Item_v1> item)
    : slotKey(std::move(slotKey)), typeIndex(typeIndex), item(std::move(item))
{
}
