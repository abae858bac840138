#pragma once

#include <vector>

#include "platform/runtime/MathTypes.h"

namespace pw {

// A colour ramp over a particle's normalised age (0 = born, 1 = dies): keys sorted by time,
// interpolated linearly, held flat before the first and after the last key. Empty = white.
struct ColorGradient {
    struct Key {
        float time = 0.0f;
        Color color;
    };
    std::vector<Key> keys;

    Color Evaluate(float t) const;
};

} // namespace pw
