#pragma once

#include "platform/runtime/MathTypes.h"

namespace pw {

// Rotation as a unit quaternion; Euler angles are in degrees, applied Z, then X, then Y (the usual
// order of 2D-with-depth runtimes), so a 2D rotation is simply Euler(0, 0, angle).
struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    static Quaternion Identity() { return {}; }
    static Quaternion Euler(float xDeg, float yDeg, float zDeg);
    static Quaternion Euler(Vector3 degrees) { return Euler(degrees.x, degrees.y, degrees.z); }
    static Quaternion AngleAxis(float degrees, Vector3 axis);
    Vector3 EulerAngles() const;
    Quaternion Inverse() const { return {-x, -y, -z, w}; }
    Quaternion Normalized() const;

    friend Quaternion operator*(const Quaternion& a, const Quaternion& b);
    friend Vector3 operator*(const Quaternion& q, Vector3 v);
    friend bool operator==(const Quaternion&, const Quaternion&) = default;
};

} // namespace pw
