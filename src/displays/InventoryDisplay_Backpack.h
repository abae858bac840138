#pragma once

#include "displays/InventoryDisplayBase.h"

class ItemFactsPanel;

namespace pw {
class GridLayoutGroup;
class RectTransform;
}

// The backpack: every owned item in a grid; tapping one shows its facts.
class InventoryDisplay_Backpack final : public pw::ComponentOf<InventoryDisplay_Backpack, InventoryDisplayBase> {
public:
    pw::Ref<ItemFactsPanel> SpecDisplay;
    pw::Ref<pw::GridLayoutGroup> ItemSlotGrid;
    pw::Ref<pw::RectTransform> ItemSlotAnchor;

    void SelectItemSlot(pw::GameObject& slot) override;

    void RemapReferences(const pw::CloneMap& map) override;
};
