#pragma once

#include "platform/runtime/MathTypes.h"

// Straight per-channel blends of colours, as the blinking highlights fade between two colours.
struct ColorBlend final {
    static pw::Color Lerp(pw::Color a, pw::Color b, float t) {
        return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
    }
};
