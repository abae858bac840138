#pragma once

#include <algorithm>

#include "platform/gfx/Renderer.h"

namespace pw {

// Where the reference canvas lands on an output of some pixel size: scaled uniformly to fit and
// centred, with bars on the long side.
struct CanvasViewport {
    Vector2 canvas{540.0f, 960.0f};
    float scale = 1.0f;
    float offsetX = 0.0f;
    float offsetY = 0.0f;

    static CanvasViewport Fit(Vector2 canvas, int outputWidth, int outputHeight) {
        CanvasViewport v;
        v.canvas = canvas;
        v.scale = std::min(outputWidth / canvas.x, outputHeight / canvas.y);
        v.offsetX = (outputWidth - canvas.x * v.scale) * 0.5f;
        v.offsetY = (outputHeight - canvas.y * v.scale) * 0.5f;
        return v;
    }

    Vector2 ToPixels(Vector2 p) const { return {offsetX + p.x * scale, offsetY + p.y * scale}; }
    Vector2 ToCanvas(Vector2 pixel) const { return {(pixel.x - offsetX) / scale, (pixel.y - offsetY) / scale}; }
    Rect ToPixels(const Rect& r) const { return {offsetX + r.x * scale, offsetY + r.y * scale, r.w * scale, r.h * scale}; }
    Rect CanvasPixels() const { return {offsetX, offsetY, canvas.x * scale, canvas.y * scale}; }
};

} // namespace pw
