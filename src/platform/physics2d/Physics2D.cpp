#include "platform/physics2d/Physics2D.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <box2d/box2d.h>

#include "platform/physics2d/BoxCollider2D.h"
#include "platform/runtime/GameObject.h"

namespace pw {
namespace {

// Box2D needs a box with some area; a collider scaled to nothing becomes a speck.
constexpr float kMinHalfExtent = 0.0005f;

bool InWorld(const BoxCollider2D& c) { return !c.IsDestroyed() && c.IsActiveAndEnabled(); }

class PointQuery final : public b2QueryCallback {
public:
    PointQuery(b2Vec2 point, std::vector<b2Body*>& bodies) : point_(point), bodies_(bodies) {}
    bool ReportFixture(b2Fixture* fixture) override {
        if (fixture->TestPoint(point_)) bodies_.push_back(fixture->GetBody());
        return true;
    }

private:
    b2Vec2 point_;
    std::vector<b2Body*>& bodies_;
};

} // namespace

Physics2D& Physics2D::Instance() {
    // Never destroyed: colliders may be freed during static destruction and still sign out here.
    static Physics2D* const instance = new Physics2D();
    return *instance;
}

Physics2D::Physics2D() : world_(std::make_unique<b2World>(b2Vec2{0.0f, 0.0f})) {}

Physics2D::~Physics2D() = default;

void Physics2D::Add(BoxCollider2D& collider) {
    if (collider.body_) return;
    b2BodyDef def;
    def.type = b2_kinematicBody;
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(&collider);
    collider.body_ = world_->CreateBody(&def);
    entries_.push_back(&collider);
    Place(collider);
}

void Physics2D::Remove(BoxCollider2D& collider) {
    if (!collider.body_) return;
    world_->DestroyBody(collider.body_);
    collider.body_ = nullptr;
    entries_.erase(std::remove(entries_.begin(), entries_.end(), &collider), entries_.end());
}

void Physics2D::Place(BoxCollider2D& collider) {
    const Transform& t = collider.transform();
    const Vector3 scale = t.lossyScale();
    const Vector2 half{std::max(kMinHalfExtent, std::fabs(collider.size.x * scale.x) * 0.5f),
                       std::max(kMinHalfExtent, std::fabs(collider.size.y * scale.y) * 0.5f)};
    const Vector2 centre{collider.offset.x * scale.x, collider.offset.y * scale.y};
    b2Body* body = collider.body_;
    b2Fixture* fixture = body->GetFixtureList();
    if (!fixture || half != collider.builtHalf_ || centre != collider.builtCentre_ ||
        collider.isTrigger != collider.builtTrigger_) {
        if (fixture) body->DestroyFixture(fixture);
        b2PolygonShape box;
        box.SetAsBox(half.x, half.y, {centre.x, centre.y}, 0.0f);
        b2FixtureDef def;
        def.shape = &box;
        def.isSensor = collider.isTrigger;
        body->CreateFixture(&def);
        collider.builtHalf_ = half;
        collider.builtCentre_ = centre;
        collider.builtTrigger_ = collider.isTrigger;
    }
    const Vector3 p = t.position();
    body->SetTransform({p.x, p.y}, t.eulerAngles().z * std::numbers::pi_v<float> / 180.0f);
}

void Physics2D::Sync() {
    for (BoxCollider2D* c : entries_) {
        if (InWorld(*c)) Place(*c);
    }
}

void Physics2D::OverlapPoint(Vector2 point, std::vector<BoxCollider2D*>& out) const {
    std::vector<b2Body*> bodies;
    PointQuery query({point.x, point.y}, bodies);
    world_->QueryAABB(&query, b2AABB{{point.x, point.y}, {point.x, point.y}});
    for (BoxCollider2D* c : entries_) {
        if (InWorld(*c) && std::find(bodies.begin(), bodies.end(), c->body_) != bodies.end()) out.push_back(c);
    }
}

void Physics2D::CollidersTagged(const std::vector<std::string>& tags, std::vector<BoxCollider2D*>& out) {
    out.clear();
    if (tags.empty()) return;
    Sync();
    for (BoxCollider2D* c : entries_) {
        if (InWorld(*c) && std::find(tags.begin(), tags.end(), c->gameObject().tag) != tags.end()) out.push_back(c);
    }
}

} // namespace pw
