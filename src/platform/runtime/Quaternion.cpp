/*
 * Builds rotations from an axis or from Euler angles, combines them, applies them to vectors and
 * reads angles back. Euler() multiplies three AngleAxis() turns, and the formulas in EulerAngles()
 * are derived from that product, so the order can't change in one alone. Results depend only on
 * the operands; there is no shared state.
 */
#include "platform/runtime/Quaternion.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace pw {
namespace {

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
constexpr float kRadToDeg = 180.0f / std::numbers::pi_v<float>;

float WrapDegrees(float deg) {
    // fmod keeps the sign of its input: -450 gives -90 here, and the next line makes it 270.
    float d = std::fmod(deg, 360.0f);
    if (d < 0.0f) d += 360.0f;
    // Values a hair under 360 come from rounding; show them as 0.
    return d >= 359.9995f ? 0.0f : d;
}

} // namespace

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
    const float len = axis.Magnitude();
    if (len == 0.0f) return Identity();
    const float half = degrees * kDegToRad * 0.5f;
    // Dividing by the length normalises the axis, so callers may pass one of any non-zero length.
    const float s = std::sin(half) / len;
    return {axis.x * s, axis.y * s, axis.z * s, std::cos(half)};
}

Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
    const Quaternion qx = AngleAxis(xDeg, {1, 0, 0});
    const Quaternion qy = AngleAxis(yDeg, {0, 1, 0});
    const Quaternion qz = AngleAxis(zDeg, {0, 0, 1});
    return qy * qx * qz;
}

Vector3 Quaternion::EulerAngles() const {
    // Inverse of Euler(): q = Ry * Rx * Rz.
    const float sinX = std::clamp(2.0f * (w * x - y * z), -1.0f, 1.0f);
    float ex, ey, ez;
    if (std::fabs(sinX) > 0.99999f) {
        ex = std::copysign(90.0f, sinX);
        ey = std::atan2(2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z)) * kRadToDeg;
        ez = 0.0f;
    } else {
        // asin only yields -90 to 90, so an X beyond that comes back as another triple for the
        // same rotation: Euler(100, 0, 0) reads as about (80, 180, 180).
        ex = std::asin(sinX) * kRadToDeg;
        ey = std::atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y)) * kRadToDeg;
        ez = std::atan2(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z)) * kRadToDeg;
    }
    return {WrapDegrees(ex), WrapDegrees(ey), WrapDegrees(ez)};
}

Quaternion Quaternion::Normalized() const {
    const float len = std::sqrt(x * x + y * y + z * z + w * w);
    if (len == 0.0f) return Identity();
    return {x / len, y / len, z / len, w / len};
}

// Applies `b` first, then `a`; swapping them generally gives another rotation.
Quaternion operator*(const Quaternion& a, const Quaternion& b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
            a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
            a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w,
            a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

// Expects a unit quaternion. For 90 degrees about Z and v = (1, 0, 0), t is about (0, 1.414, 0)
// and the result (0, 1, 0).
Vector3 operator*(const Quaternion& q, Vector3 v) {
    // v' = v + 2w(u x v) + 2u x (u x v), u = (x, y, z)
    const Vector3 u{q.x, q.y, q.z};
    const Vector3 t{2.0f * (u.y * v.z - u.z * v.y), 2.0f * (u.z * v.x - u.x * v.z), 2.0f * (u.x * v.y - u.y * v.x)};
    return {v.x + q.w * t.x + (u.y * t.z - u.z * t.y), v.y + q.w * t.y + (u.z * t.x - u.x * t.z),
            v.z + q.w * t.z + (u.x * t.y - u.y * t.x)};
}

} // namespace pw
