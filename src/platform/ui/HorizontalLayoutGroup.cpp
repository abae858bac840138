/*
 * Places children along a row from a running x, using either their own widths or equal shares. Fit
 * uses the children's own widths in both cases, moving the left edge so that the pivot stays where
 * it was.
 */
#include "platform/ui/HorizontalLayoutGroup.h"

namespace pw {

float HorizontalLayoutGroup::ContentWidth(const std::vector<Vector2>& childSizes) const {
    float width = 0.0f;
    for (const Vector2& s : childSizes) width += s.x;
    if (!childSizes.empty()) width += spacing * static_cast<float>(childSizes.size() - 1);
    return width;
}

std::vector<Rect> HorizontalLayoutGroup::ArrangeSizes(const Rect& groupRect, const std::vector<Vector2>& childSizes) const {
    const Rect inner = Inner(groupRect);
    const std::size_t n = childSizes.size();
    std::vector<Rect> out;
    out.reserve(n);
    // Leaves before the unsigned `n - 1` could wrap and before a division by zero.
    if (n == 0) return out;
    // Three children in 320 units with gaps of 10 get (320 - 20) / 3 = 100 each.
    const float shared = (inner.w - spacing * static_cast<float>(n - 1)) / static_cast<float>(n);
    float x = inner.x;
    if (!expandChildWidth) {
        // Negative when the children are too wide: centred rows then spill over both sides,
        // end-aligned ones over the left.
        const float free = inner.w - ContentWidth(childSizes);
        if (childAlignment == LayoutAlign::Center) x += free * 0.5f;
        if (childAlignment == LayoutAlign::End) x += free;
    }
    for (const Vector2& size : childSizes) {
        const float w = expandChildWidth ? shared : size.x;
        const float h = expandChildHeight ? inner.h : size.y;
        out.push_back(Rect{x, inner.y + (inner.h - h) * 0.5f, w, h});
        x += w + spacing;
    }
    return out;
}

Rect HorizontalLayoutGroup::Fit(const Rect& laidOut, Vector2 pivot, const std::vector<Vector2>& childSizes) const {
    const float w = padding.left + padding.right + ContentWidth(childSizes);
    // At pivot 0.5, growing from 100 to 200 moves the left edge 50 units left.
    const float pivotX = laidOut.x + pivot.x * laidOut.w;
    return Rect{pivotX - pivot.x * w, laidOut.y, w, laidOut.h};
}

} // namespace pw
