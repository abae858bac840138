#pragma once

#include "platform/ui/LayoutGroup.h"

namespace pw {

enum class GridConstraint { Flexible, FixedColumnCount };

// Equal cells in rows from the top-left corner: as many columns as fit the width (Flexible) or
// exactly constraintCount. With fitContent the group's height follows the number of rows.
class GridLayoutGroup final : public ComponentOf<GridLayoutGroup, LayoutGroup> {
public:
    Vector2 cellSize{100.0f, 100.0f};
    Vector2 spacing;
    GridConstraint constraint = GridConstraint::Flexible;
    int constraintCount = 2;
    LayoutAlign childAlignment = LayoutAlign::Start;

    int ColumnCount(float width) const;

protected:
    std::vector<Rect> ArrangeSizes(const Rect& groupRect, const std::vector<Vector2>& childSizes) const override;
    Rect Fit(const Rect& laidOut, Vector2 pivot, const std::vector<Vector2>& childSizes) const override;
};

} // namespace pw
