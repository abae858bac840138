#pragma once

#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

namespace pw {
class GridLayoutGroup;
class RectTransform;
}

// Sizes a grid's cells to its container: like a sample slot, or square cells that share the
// content's width out between a number of columns.
class UIGridLayoutSizeSetter final : public pw::ComponentOf<UIGridLayoutSizeSetter> {
public:
    pw::Ref<pw::GridLayoutGroup> Grid;
    bool SetSizeByAnchor = false;
    pw::Ref<pw::RectTransform> ItemSlotAnchor;
    bool SetSizeByColumnCount = false;
    int columnCount = 0;
    pw::Ref<pw::RectTransform> Content;

    void Awake() override;

    void SetGridSize();
    void SetGridSize(float x, float y);

    void RemapReferences(const pw::CloneMap& map) override;
};
