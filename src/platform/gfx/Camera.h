#pragma once

#include "platform/runtime/Component.h"
#include "platform/runtime/MathTypes.h"

namespace pw {

// An orthographic camera looking down the z axis at its object's x, y. The view is
// 2 x orthographicSize world units high and as wide as the canvas's aspect allows. "Screen" points
// are reference-canvas units (540 x 960, origin top-left, y down), the units of pointer input.
class Camera : public ComponentOf<Camera> {
public:
    float orthographicSize = 5.0f;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};

    // The first enabled camera on an active object tagged "MainCamera", else the first enabled
    // camera; null when the screen has none.
    static Camera* main();

    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    // Canvas units per world unit.
    float PixelsPerUnit() const;
};

} // namespace pw
