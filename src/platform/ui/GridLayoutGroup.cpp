/*
 * Turns a width into a column count, then places equal cells row by row; the children's own sizes
 * are ignored and only their number matters. ArrangeSizes and Fit both use ColumnCount, so the
 * slots and the fitted height agree.
 */
#include "platform/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

namespace pw {

int GridLayoutGroup::ColumnCount(float width) const {
    if (constraint == GridConstraint::FixedColumnCount) return std::max(1, constraintCount);
    const float step = cellSize.x + spacing.x;
    if (step <= 0.0f) return 1;
    // The last column has no gap after it, hence the added spacing: 320 wide with cells of 100 and
    // gaps of 10 gives 330 / 110 = 3. The small term stops float error from turning that into 2.
    return std::max(1, static_cast<int>(std::floor((width - padding.left - padding.right + spacing.x) / step + 1e-4f)));
}

std::vector<Rect> GridLayoutGroup::ArrangeSizes(const Rect& groupRect, const std::vector<Vector2>& childSizes) const {
    const Rect inner = Inner(groupRect);
    const int columns = ColumnCount(groupRect.w);
    const int n = static_cast<int>(childSizes.size());
    // A row that is not full is aligned by the cells it has: two children in four columns centre
    // as two.
    const int usedColumns = std::min(columns, std::max(n, 1));
    const float rowWidth = usedColumns * cellSize.x + (usedColumns - 1) * spacing.x;
    float x0 = inner.x;
    if (childAlignment == LayoutAlign::Center) x0 += (inner.w - rowWidth) * 0.5f;
    if (childAlignment == LayoutAlign::End) x0 += inner.w - rowWidth;
    std::vector<Rect> out;
    out.reserve(childSizes.size());
    for (int i = 0; i < n; ++i) {
        const int column = i % columns;
        const int row = i / columns;
        out.push_back(Rect{x0 + column * (cellSize.x + spacing.x), inner.y + row * (cellSize.y + spacing.y), cellSize.x, cellSize.y});
    }
    return out;
}

Rect GridLayoutGroup::Fit(const Rect& laidOut, Vector2 pivot, const std::vector<Vector2>& childSizes) const {
    const int columns = ColumnCount(laidOut.w);
    // Rounds up: 7 children in 3 columns need 3 rows, none need 0.
    const int rows = (static_cast<int>(childSizes.size()) + columns - 1) / columns;
    const float h = padding.top + padding.bottom + (rows > 0 ? rows * cellSize.y + (rows - 1) * spacing.y : 0.0f);
    const float pivotY = laidOut.y + pivot.y * laidOut.h;
    return Rect{laidOut.x, pivotY - pivot.y * h, laidOut.w, h};
}

} // namespace pw
