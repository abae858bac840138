/*
 * Blends two keys' values by LocateKey's fraction: 2 and 4 at 0.25 give 2.5.
 */
#include "platform/gfx/FloatCurve.h"

namespace pw {

float FloatCurve::Evaluate(float t) const {
    if (keys.empty()) return constant;
    const KeySegment s = LocateKey(keys, t);
    const float a = keys[s.from].value;
    return a + (keys[s.to].value - a) * s.f;
}

} // namespace pw
