/*
 * Ties a collider to the shared 2D world: enabling adds its body, disabling or destruction removes
 * it, and the queries read that body's first fixture.
 */
#include "platform/physics2d/Collider2D.h"

#include <box2d/box2d.h>

#include "platform/physics2d/Physics2D.h"

namespace pw {

// body_ and built_ stay at their defaults; sharing the original's body would let removing one
// collider destroy the other's.
Collider2D::Collider2D(const Collider2D& other)
    : Component(other),
      offset(other.offset),
      isTrigger(other.isTrigger),
      onTriggerEnter(other.onTriggerEnter),
      onTriggerExit(other.onTriggerExit),
      onCollisionEnter(other.onCollisionEnter),
      onCollisionExit(other.onCollisionExit) {}

// Remove returns at once when body_ is already null, so a collider disabled earlier is not removed
// twice.
Collider2D::~Collider2D() { Physics2D::Instance().Remove(*this); }

void Collider2D::OnEnable() { Physics2D::Instance().Add(*this); }

void Collider2D::OnDisable() { Physics2D::Instance().Remove(*this); }

bool Collider2D::OverlapPoint(Vector2 world) const {
    const b2Fixture* fixture = body_ ? body_->GetFixtureList() : nullptr;
    return fixture && fixture->TestPoint({world.x, world.y});
}

bool Collider2D::Bounds(Vector2& min, Vector2& max) const {
    const b2Fixture* fixture = body_ ? body_->GetFixtureList() : nullptr;
    if (!fixture) return false;
    b2AABB box;
    fixture->GetShape()->ComputeAABB(&box, body_->GetTransform(), 0);
    min = {box.lowerBound.x, box.lowerBound.y};
    max = {box.upperBound.x, box.upperBound.y};
    return true;
}

} // namespace pw
