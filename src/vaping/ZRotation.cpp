#include "vaping/ZRotation.h"

#include <algorithm>
#include <cmath>

float ZRotation::Normalize(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    if (d < 0.0f) d += 360.0f;
    return d >= 360.0f ? 0.0f : d;
}

float ZRotation::DeltaAngle(float from, float to) {
    float d = Normalize(to - from);
    if (d > 180.0f) d -= 360.0f;
    return d;
}

float ZRotation::RotateTowards(float from, float to, float maxDegrees) {
    const float delta = DeltaAngle(from, to);
    if (std::fabs(delta) <= maxDegrees) return Normalize(to);
    return Normalize(from + std::copysign(maxDegrees, delta));
}

bool ZRotation::SameRotation(float a, float b) {
    // Two z rotations half an angle apart have the quaternion dot product cos(delta / 2); the runtime
    // counts a dot product above 1 - 1e-6 as equal.
    const float halfRadians = DeltaAngle(a, b) * 3.14159265f / 360.0f;
    return std::cos(halfRadians) > 1.0f - 1e-6f;
}
