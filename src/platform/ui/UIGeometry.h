#pragma once

#include <algorithm>

#include "platform/gfx/Renderer.h"
#include "platform/runtime/MathTypes.h"

namespace pw {

// Scale then offset, per axis: how a UI object's own layout coordinates land on the canvas once the
// scales of it and its parents are applied (UI objects do not rotate their children).
struct UIAffine {
    float sx = 1.0f;
    float sy = 1.0f;
    float tx = 0.0f;
    float ty = 0.0f;

    Vector2 Apply(Vector2 p) const { return {p.x * sx + tx, p.y * sy + ty}; }
    Rect Apply(const Rect& r) const { return {r.x * sx + tx, r.y * sy + ty, r.w * sx, r.h * sy}; }
    // This mapping after `inner`.
    UIAffine After(const UIAffine& inner) const {
        return {sx * inner.sx, sy * inner.sy, sx * inner.tx + tx, sy * inner.ty + ty};
    }
};

// A laid-out UI object: its rectangle in its parent's layout coordinates and the mapping of those
// coordinates (with its own scale about its pivot) to the canvas.
struct UISpace {
    Rect rect;
    UIAffine toCanvas;

    Rect CanvasRect() const { return toCanvas.Apply(rect); }
};

inline Rect IntersectRects(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.x, b.x);
    const float y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.w, b.x + b.w);
    const float y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

} // namespace pw
