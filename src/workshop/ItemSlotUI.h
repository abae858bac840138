#pragma once

#include <memory>
#include <string>

#include "core/ItemType.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/SpriteRef.h"

class Item;

namespace pw {
class Button;
class GameObject;
class Image;
class Text;
}

// The item button of the item lists and pop-ups: the item's icon on a background, with a mark when
// the item sits in a vape, and, where the tile has room for them, the item's name and what it has
// left.
class ItemSlotUI final : public pw::ComponentOf<ItemSlotUI> {
public:
    pw::Ref<pw::Button> button;
    pw::Ref<pw::Image> image;
    pw::Ref<pw::Image> image_background;
    pw::Ref<pw::GameObject> inserted_indicator;
    // A battery's charge or a cotton pack's pieces left, hidden for other items.
    pw::Ref<pw::Text> text_charge;
    // Optional: the item's name; empty without an item.
    pw::Ref<pw::Text> text_name;
    pw::SpriteRef defaultSprite;
    ItemType type = ItemType::not_specified;
    std::string slotKey;
    std::shared_ptr<Item> _item;

    const std::shared_ptr<Item>& GetItem() const { return _item; }
    void SetItem(std::shared_ptr<Item> item);
    void Refresh();

    void RemapReferences(const pw::CloneMap& map) override;
};
