#include "platform/physics2d/CircleCollider2D.h"

#include <algorithm>
#include <cmath>

namespace pw {
namespace {

// Box2D needs a circle with some area; a collider scaled to nothing becomes a speck.
constexpr float kMinRadius = 0.0005f;

} // namespace

Collider2D::Shape CircleCollider2D::ShapeFor(Vector3 scale) const {
    Shape shape;
    shape.circle = true;
    const float r = std::max(kMinRadius, std::fabs(radius) * std::max(std::fabs(scale.x), std::fabs(scale.y)));
    shape.half = {r, r};
    shape.centre = {offset.x * scale.x, offset.y * scale.y};
    shape.trigger = isTrigger;
    return shape;
}

} // namespace pw
