#pragma once

namespace pw {

enum class Ease { Linear, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, OutBack };

// Easing curves for UI tweens: 0 maps to 0 and 1 to 1.
class Easing final {
public:
    static float Evaluate(Ease ease, float t);
};

} // namespace pw
