#pragma once

#include "platform/runtime/Ref.h"
#include "platform/runtime/SpriteRef.h"

class Item;

namespace pw {
class Image;
}

// The picture rule the item slots share: an item of a real kind shows its icon (hidden when it has
// none), anything else shows the slot's empty picture (hidden when the slot has none).
struct SlotPicture final {
    static void Show(const pw::Ref<pw::Image>& display, const Item* item, const pw::SpriteRef& noItemSprite);
};
