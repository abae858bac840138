#pragma once

#include <memory>
#include <string>

#include "core/Item.h"
#include "core/ItemType.h"
#include "displays/ISlot.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/SpriteRef.h"

namespace pw {
class GameObject;
class Image;
class Slider;
}

// One slot of a vape in the slot bar: the item in it, a cotton badge on a wicked coil, and a fill bar
// for the things that run empty (liquid, charge, tank contents).
class Slot_VapeItemSlot final : public pw::ComponentOf<Slot_VapeItemSlot>, public ISlot<Item> {
public:
    std::shared_ptr<Item> _item;
    std::string slotKey;
    ItemType itemType = ItemType::not_specified;
    pw::Ref<pw::Image> itemDisplay;
    pw::Ref<pw::Image> badgeDisplay;
    pw::SpriteRef noItemSprite;
    pw::Ref<pw::Slider> slider;
    // Shown while the slot is not open with the vape's mod and tank but still holds an item (which
    // still counts in the vape's sums); optional.
    pw::Ref<pw::GameObject> unusedMark;
    bool slotOpen = true;

    const std::shared_ptr<Item>& GetItem() const { return _item; }
    void SetBadgeImage(const Item* item);
    void SetSlider(const Item* item);
    void SetSlotOpen(bool open);

    void Awake() override { Refresh(); }
    void Refresh() override;
    void Assign(std::shared_ptr<Item> value) override;
    std::shared_ptr<Item> GetValue() const override { return _item; }
    void Click() override {}

    void RemapReferences(const pw::CloneMap& map) override;
};
