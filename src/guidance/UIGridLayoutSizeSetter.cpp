/*
 * Sets a layout grid's cell size on waking or on request, from a sample slot, from the content's
 * width or from given numbers; when both switches apply, the column rule runs last and wins.
 */
#include "guidance/UIGridLayoutSizeSetter.h"

#include <string>

#include "platform/runtime/Debug.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/RectTransform.h"

void UIGridLayoutSizeSetter::Awake() { SetGridSize(); }

void UIGridLayoutSizeSetter::SetGridSize() {
    if (!Grid) return;
    if (SetSizeByAnchor && ItemSlotAnchor) Grid->cellSize = ItemSlotAnchor->Size();
    if (SetSizeByColumnCount && Content) {
        if (columnCount <= 0) {
            pw::Debug::LogError("UIGridLayoutSizeSetter: columnCount " + std::to_string(columnCount) + " on " +
                                gameObject().name + " must be 1 or more");
            return;
        }
        // The spacing is taken off once per column: a width of 600 with 4 columns and a spacing of
        // 10 gives cells of 600 / 4 - 10 = 140.
        const float side = Content->Size().x / static_cast<float>(columnCount) - Grid->spacing.x;
        Grid->cellSize = {side, side};
    }
}

void UIGridLayoutSizeSetter::SetGridSize(float x, float y) {
    if (Grid) Grid->cellSize = {x, y};
}

void UIGridLayoutSizeSetter::RemapReferences(const pw::CloneMap& map) {
    map.Remap(Grid);
    map.Remap(ItemSlotAnchor);
    map.Remap(Content);
}
