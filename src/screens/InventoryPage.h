#pragma once

#include "platform/runtime/Ref.h"

class InventoryDisplay_Inventory;
class InventoryDisplay_VapeItemSlots;
class VapeInventoryFactsPanel;
class UIView_Warning;
struct GameData;

namespace pw {
class Button;
class Text;
class Transform;
class UIView;
}

// The vape inventory section: the slot bar of the selected vape, the owned items that fit the chosen
// slot (the slot's own item first), the chosen item's facts, and the actions that fit it. Deleting
// asks first, in a warning of its own.
class InventoryPage final {
public:
    struct Parts {
        pw::Ref<InventoryDisplay_VapeItemSlots> slotBar;
        pw::Ref<InventoryDisplay_Inventory> itemList;
        pw::Ref<VapeInventoryFactsPanel> specPanel;
        // Why the opened slot is not used, while the vape's mod and tank do not open it.
        pw::Ref<pw::Text> slotUnused;
        pw::Ref<UIView_Warning> deleteWarning;
        pw::Ref<pw::UIView> deleteWarningView;
        // They set the workshop's pending step; the screen that shows the section opens the workshop.
        pw::Ref<pw::Button> twistCoil;
        pw::Ref<pw::Button> addCotton;
    };

    // Builds the section filling `parent` (a page of about 540 x 720) and the delete warning on a
    // canvas of its own above everything.
    static Parts Build(pw::Transform& parent, const GameData& data);
    // Shows the selected vape's slots again and the list of the selected slot (the mod's slot when
    // none is chosen yet); call it when the section is shown and whenever the selected vape changes.
    static void Refresh(const Parts& parts);
};
