#pragma once

#include "platform/ui/LayoutGroup.h"

namespace pw {

// Children side by side, left to right, `spacing` apart. Each keeps its own width unless
// expandChildWidth shares the row out equally (a navigation bar); heights fill the row when
// expandChildHeight is set, else each child is centred on it.
class HorizontalLayoutGroup final : public ComponentOf<HorizontalLayoutGroup, LayoutGroup> {
public:
    float spacing = 0.0f;
    LayoutAlign childAlignment = LayoutAlign::Start;
    bool expandChildWidth = false;
    bool expandChildHeight = true;

protected:
    std::vector<Rect> ArrangeSizes(const Rect& groupRect, const std::vector<Vector2>& childSizes) const override;
    Rect Fit(const Rect& laidOut, Vector2 pivot, const std::vector<Vector2>& childSizes) const override;

private:
    float ContentWidth(const std::vector<Vector2>& childSizes) const;
};

} // namespace pw
