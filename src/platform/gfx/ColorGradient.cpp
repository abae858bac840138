/*
 * Blends the two keys LocateKey picks for an age, each channel alike and alpha included; without
 * keys it returns Color{}.
 */
#include "platform/gfx/ColorGradient.h"

#include "platform/gfx/FloatCurve.h"

namespace pw {

Color ColorGradient::Evaluate(float t) const {
    if (keys.empty()) return Color{};
    const KeySegment s = LocateKey(keys, t);
    const Color& a = keys[s.from].color;
    const Color& b = keys[s.to].color;
    return {a.r + (b.r - a.r) * s.f, a.g + (b.g - a.g) * s.f, a.b + (b.b - a.b) * s.f, a.a + (b.a - a.a) * s.f};
}

} // namespace pw
