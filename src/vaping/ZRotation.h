#pragma once

// Turning a flat object about the screen's z axis, in degrees. For rotations about z alone, turning
// a quaternion towards another along the shortest arc is the same as moving the angle by the
// shortest signed difference, so the stages work on angles.
class ZRotation final {
public:
    // `degrees` brought into [0, 360).
    static float Normalize(float degrees);
    // Shortest signed turn from `from` to `to`, in (-180, 180].
    static float DeltaAngle(float from, float to);
    // `from` turned towards `to` by at most `maxDegrees`, in [0, 360).
    static float RotateTowards(float from, float to, float maxDegrees);
    // Whether two angles are one rotation within the platform's quaternion tolerance.
    static bool SameRotation(float a, float b);
};
