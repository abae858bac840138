#pragma once

#include <memory>

#include "core/Item.h"
#include "displays/ISlot.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/SpriteRef.h"

namespace pw {
class Button;
class Image;
class Text;
}

// One item in an item list: its icon, a mark while it sits in a vape, and a button that selects it.
class Slot_Item final : public pw::ComponentOf<Slot_Item>, public ISlot<Item> {
public:
    std::shared_ptr<Item> _item;
    // A copy of `_item` kept for inspection.
    std::shared_ptr<Item> SerializableItem;
    pw::Ref<Slot_Item> selectedSlot;
    pw::Ref<pw::Image> background;
    pw::Ref<pw::Image> itemDisplay;
    pw::SpriteRef noItemSprite;
    pw::Ref<pw::Image> insertedIcon;
    pw::Ref<pw::Button> button;
    // A battery's charge, hidden for other items.
    pw::Ref<pw::Text> text_charge;

    const std::shared_ptr<Item>& GetItem() const { return _item; }
    void Highlight(bool on);

    void Refresh() override;
    void Assign(std::shared_ptr<Item> value) override;
    std::shared_ptr<Item> GetValue() const override { return _item; }
    void Click() override;

    void RemapReferences(const pw::CloneMap& map) override;
};
