/*
 * Small value types passed by copy: vectors whose arithmetic works component by component and
 * returns new values, and a colour that is only stored and compared.
 */
#pragma once

#include <cmath>

namespace pw {

struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    friend Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
    friend Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
    friend Vector2 operator*(Vector2 a, float s) { return {a.x * s, a.y * s}; }
    // Compares the floats exactly, with no tolerance, so two results that differ only by rounding
    // are unequal.
    friend bool operator==(Vector2 a, Vector2 b) = default;
    float Magnitude() const { return std::sqrt(x * x + y * y); }
    // `from` moved straight towards `to` by at most `maxDistance`.
    static Vector2 MoveTowards(Vector2 from, Vector2 to, float maxDistance) {
        const Vector2 delta = to - from;
        const float distance = delta.Magnitude();
        // Returning `to` itself makes arrival exact, so a later == against the target holds; the
        // zero test avoids dividing by zero when `maxDistance` is negative. From (0, 0) to (3, 4)
        // with 2, the distance is 5, the factor 0.4 and the result (1.2, 1.6).
        if (distance <= maxDistance || distance == 0.0f) return to;
        return from + delta * (maxDistance / distance);
    }
};

struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    friend Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend Vector3 operator*(Vector3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
    friend Vector3 operator*(float s, Vector3 a) { return a * s; }
    friend bool operator==(Vector3 a, Vector3 b) = default;
    float Magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    static Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
};

// Colour channels 0..1, as the content authors write them.
struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    friend bool operator==(const Color&, const Color&) = default;
};

} // namespace pw
