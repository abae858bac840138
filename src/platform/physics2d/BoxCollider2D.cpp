/*
 * Sizes the box from its object's scale, tests points and picks the face normal at a point. Point
 * tests use the cached edges while the box is unturned and the Box2D fixture otherwise.
 */
#include "platform/physics2d/BoxCollider2D.h"

#include <algorithm>
#include <cmath>

#include <box2d/box2d.h>

namespace pw {
namespace {

// Box2D needs a box with some area; a collider scaled to nothing becomes a speck.
constexpr float kMinHalfExtent = 0.0005f;

} // namespace

bool BoxCollider2D::OverlapPoint(Vector2 world) const {
    if (const Upright* box = UprightBox()) return box->Contains(world);
    return Collider2D::OverlapPoint(world);
}

Collider2D::Shape BoxCollider2D::ShapeFor(Vector3 scale) const {
    Shape shape;
    // A mirrored object (negative scale) still gets positive extents, while the centre keeps the
    // sign and moves across.
    shape.half = {std::max(kMinHalfExtent, std::fabs(size.x * scale.x) * 0.5f),
                  std::max(kMinHalfExtent, std::fabs(size.y * scale.y) * 0.5f)};
    shape.centre = {offset.x * scale.x, offset.y * scale.y};
    shape.trigger = isTrigger;
    return shape;
}

Vector2 BoxCollider2D::SurfaceNormal(Vector2 world) const {
    if (!body_) return {0.0f, 1.0f};
    const b2Vec2 local = body_->GetLocalPoint({world.x, world.y}) - b2Vec2{built_.centre.x, built_.centre.y};
    // Offsets are compared as fractions of the extents: with halves 4 and 1, local (3, 0.9) gives
    // 0.75 against 0.9, so the top face wins.
    const bool sideways = std::fabs(local.x) / built_.half.x > std::fabs(local.y) / built_.half.y;
    const b2Vec2 normal = sideways ? b2Vec2{local.x < 0.0f ? -1.0f : 1.0f, 0.0f}
                                   : b2Vec2{0.0f, local.y < 0.0f ? -1.0f : 1.0f};
    const b2Vec2 out = body_->GetWorldVector(normal);
    return {out.x, out.y};
}

} // namespace pw
