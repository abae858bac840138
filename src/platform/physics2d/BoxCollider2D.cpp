#include "platform/physics2d/BoxCollider2D.h"

#include <cmath>

#include <box2d/box2d.h>

#include "platform/physics2d/Physics2D.h"

namespace pw {

BoxCollider2D::BoxCollider2D(const BoxCollider2D& other)
    : ComponentOf<BoxCollider2D>(other),
      size(other.size),
      offset(other.offset),
      isTrigger(other.isTrigger),
      onTriggerEnter(other.onTriggerEnter),
      onTriggerExit(other.onTriggerExit),
      onCollisionEnter(other.onCollisionEnter),
      onCollisionExit(other.onCollisionExit) {}

BoxCollider2D::~BoxCollider2D() { Physics2D::Instance().Remove(*this); }

void BoxCollider2D::OnEnable() { Physics2D::Instance().Add(*this); }

void BoxCollider2D::OnDisable() { Physics2D::Instance().Remove(*this); }

bool BoxCollider2D::OverlapPoint(Vector2 world) const {
    if (const Upright* box = UprightBox()) return box->Contains(world);
    const b2Fixture* fixture = body_ ? body_->GetFixtureList() : nullptr;
    return fixture && fixture->TestPoint({world.x, world.y});
}

bool BoxCollider2D::Bounds(Vector2& min, Vector2& max) const {
    const b2Fixture* fixture = body_ ? body_->GetFixtureList() : nullptr;
    if (!fixture) return false;
    b2AABB box;
    fixture->GetShape()->ComputeAABB(&box, body_->GetTransform(), 0);
    min = {box.lowerBound.x, box.lowerBound.y};
    max = {box.upperBound.x, box.upperBound.y};
    return true;
}

Vector2 BoxCollider2D::SurfaceNormal(Vector2 world) const {
    if (!body_) return {0.0f, 1.0f};
    const b2Vec2 local = body_->GetLocalPoint({world.x, world.y}) - b2Vec2{builtCentre_.x, builtCentre_.y};
    const bool sideways = std::fabs(local.x) / builtHalf_.x > std::fabs(local.y) / builtHalf_.y;
    const b2Vec2 normal = sideways ? b2Vec2{local.x < 0.0f ? -1.0f : 1.0f, 0.0f}
                                   : b2Vec2{0.0f, local.y < 0.0f ? -1.0f : 1.0f};
    const b2Vec2 out = body_->GetWorldVector(normal);
    return {out.x, out.y};
}

} // namespace pw
