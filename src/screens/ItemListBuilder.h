#pragma once

#include <string>

#include "platform/runtime/MathTypes.h"

class InventoryDisplayBase;

namespace pw {
class GameObject;
class RectTransform;
class ScrollRect;
class Text;
class Transform;
}

// Scrolled lists of item slots in the game's look, and the item slot itself.
class ItemListBuilder final {
public:
    enum class Flow { Row, Grid };

    struct Parts {
        pw::ScrollRect* scrollRect = nullptr;
        pw::RectTransform* content = nullptr;
        pw::GameObject* noItemsWarning = nullptr;
    };

    // A list filling `root`: a row that scrolls sideways, or a grid that scrolls down. `emptyText` is
    // shown while the list is empty.
    static Parts Build(pw::GameObject& root, Flow flow, pw::Vector2 cellSize, const std::string& emptyText);
    // An inactive Slot_Item template under `parent`: the icon on a rounded tile, a mark while the item
    // sits in a vape, and a button.
    static pw::GameObject& BuildItemSlotTemplate(pw::Transform& parent, pw::Vector2 size);
    // A battery's charge along the bottom of an item tile `tileWidth` wide; the slot that owns the
    // tile fills it and hides it for other items.
    static pw::Text& BuildChargeLabel(pw::Transform& tile, float tileWidth);
    // Gives a list component its parts and slot template.
    static void Assign(InventoryDisplayBase& display, const Parts& parts, pw::GameObject& slotTemplate);
};
