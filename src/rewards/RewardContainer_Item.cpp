/*
 * Item entry whose picture and text are copied from the item, whether built in code or read from
 * content.
 */
#include "rewards/RewardContainer_Item.h"

#include "platform/runtime/ContentReader.h"
#include "platform/runtime/Resources.h"

PW_REGISTER_ASSET(RewardContainer_Item);

RewardContainer_Item::RewardContainer_Item(std::shared_ptr<Item> reward) : RewardContainer_Item() {
    item = std::move(reward);
    Set();
}

void RewardContainer_Item::Set() {
    type = Type::item;
    if (!item) return;
    icon = item->icon;
    valueTxt = item->name;
}

void RewardContainer_Item::Read(const pw::ContentReader& reader) {
    RewardContainer_Base::Read(reader);
    reader.ReadAsset("item", item);
    // Runs after the base read, so the item's picture and name replace the authored ones; without
    // an item those stay.
    Set();
}
