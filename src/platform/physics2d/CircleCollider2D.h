#pragma once

#include "platform/physics2d/Collider2D.h"

namespace pw {

// A round 2D collider: `radius` and `offset` in the object's local units (see Collider2D). An object
// scaled unevenly keeps a circle, of the radius its larger scale gives.
class CircleCollider2D final : public ComponentOf<CircleCollider2D, Collider2D> {
public:
    float radius = 0.5f;

private:
    Shape ShapeFor(Vector3 scale) const override;
};

} // namespace pw
