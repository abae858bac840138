#include "platform/physics2d/Physics2D.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <box2d/box2d.h>

#include "platform/physics2d/BoxCollider2D.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/GameObject.h"

namespace pw {
namespace {

// Beyond this, a difference between a far point and an edge could overflow, which the world's own
// test turns into an answer of its own; such boxes are left to it.
constexpr float kMaxUprightEdge = 1e30f;

bool InWorld(const Collider2D& c) { return !c.IsDestroyed() && c.IsActiveAndEnabled(); }

// Collects the bodies whose fixtures' bounds touch a box; the caller tests the shapes exactly.
class BoundsQuery final : public b2QueryCallback {
public:
    explicit BoundsQuery(std::vector<b2Body*>& bodies) : bodies_(bodies) {}
    bool ReportFixture(b2Fixture* fixture) override {
        bodies_.push_back(fixture->GetBody());
        return true;
    }

private:
    std::vector<b2Body*>& bodies_;
};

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

void Physics2D::Add(Collider2D& collider) {
    if (collider.body_) return;
    b2BodyDef def;
    def.type = b2_kinematicBody;
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(&collider);
    collider.body_ = world_->CreateBody(&def);
    entries_.push_back(&collider);
    Place(collider);
    if (!stepHook_) stepHook_ = Engine::Instance().AddFrameHook(FrameStage::BeforeUpdate, [this] { Step(); });
}

void Physics2D::Remove(Collider2D& collider) {
    if (!collider.body_) return;
    world_->DestroyBody(collider.body_);
    collider.body_ = nullptr;
    entries_.erase(std::remove(entries_.begin(), entries_.end(), &collider), entries_.end());
    std::erase_if(touching_, [&](const Pair& p) { return p.first == &collider || p.second == &collider; });
    // The hook goes with the last collider, so a runtime reset (which drops every hook after its
    // screens are gone) is followed by a fresh one.
    if (entries_.empty() && stepHook_) {
        Engine::Instance().RemoveFrameHook(stepHook_);
        stepHook_ = 0;
    }
}

bool Physics2D::Registered(const Collider2D* collider) const {
    return std::find(entries_.begin(), entries_.end(), collider) != entries_.end();
}

void Physics2D::Place(Collider2D& collider) {
    const Transform& t = collider.transform();
    const Collider2D::Shape shape = collider.ShapeFor(t.lossyScale());
    b2Body* body = collider.body_;
    b2Fixture* fixture = body->GetFixtureList();
    if (!fixture || shape != collider.built_) {
        if (fixture) body->DestroyFixture(fixture);
        b2PolygonShape box;
        b2CircleShape circle;
        b2FixtureDef def;
        if (shape.circle) {
            circle.m_radius = shape.half.x;
            circle.m_p = {shape.centre.x, shape.centre.y};
            def.shape = &circle;
        } else {
            box.SetAsBox(shape.half.x, shape.half.y, {shape.centre.x, shape.centre.y}, 0.0f);
            def.shape = &box;
        }
        def.isSensor = shape.trigger;
        body->CreateFixture(&def);
        collider.built_ = shape;
    }
    const Vector3 p = t.position();
    body->SetTransform({p.x, p.y}, t.eulerAngles().z * std::numbers::pi_v<float> / 180.0f);
    if (auto* box = dynamic_cast<BoxCollider2D*>(&collider)) PlaceUpright(*box);
}

// Unturned, the world's point test reduces to comparing the offset from the body with the box's
// edges, which are the shape's vertices as the world built them.
void Physics2D::PlaceUpright(BoxCollider2D& collider) {
    const b2Body* body = collider.body_;
    const b2Transform& placed = body->GetTransform();
    const auto* shape = static_cast<const b2PolygonShape*>(body->GetFixtureList()->GetShape());
    const b2Vec2 low = shape->m_vertices[0], high = shape->m_vertices[2];
    collider.upright_ = placed.q.s == 0.0f && placed.q.c == 1.0f &&
                        std::max({std::fabs(low.x), std::fabs(low.y), std::fabs(high.x), std::fabs(high.y)}) < kMaxUprightEdge;
    if (collider.upright_) collider.uprightBox_ = {{placed.p.x, placed.p.y}, low.x, high.x, low.y, high.y};
}

void Physics2D::Sync() {
    for (Collider2D* c : entries_) {
        if (InWorld(*c)) Place(*c);
    }
}

void Physics2D::OverlapPoint(Vector2 point, std::vector<Collider2D*>& out) const {
    std::vector<b2Body*> bodies;
    PointQuery query({point.x, point.y}, bodies);
    world_->QueryAABB(&query, b2AABB{{point.x, point.y}, {point.x, point.y}});
    for (Collider2D* c : entries_) {
        if (InWorld(*c) && std::find(bodies.begin(), bodies.end(), c->body_) != bodies.end()) out.push_back(c);
    }
}

void Physics2D::FindOverlaps(std::vector<Pair>& out) const {
    out.clear();
    std::vector<b2Body*> near;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        Collider2D* a = entries_[i];
        if (!InWorld(*a)) continue;
        const b2Fixture* fa = a->body_->GetFixtureList();
        near.clear();
        BoundsQuery query(near);
        world_->QueryAABB(&query, fa->GetAABB(0));
        // Each pair once, the collider enabled earlier first.
        for (std::size_t j = i + 1; j < entries_.size(); ++j) {
            Collider2D* b = entries_[j];
            if (!InWorld(*b) || std::find(near.begin(), near.end(), b->body_) == near.end()) continue;
            const b2Fixture* fb = b->body_->GetFixtureList();
            if (b2TestOverlap(fa->GetShape(), 0, fb->GetShape(), 0, a->body_->GetTransform(), b->body_->GetTransform())) {
                out.push_back({a, b});
            }
        }
    }
}

void Physics2D::Step() {
    Sync();
    std::vector<Pair> now;
    FindOverlaps(now);
    std::vector<Pair> began, ended;
    for (const Pair& p : now) {
        if (std::find(touching_.begin(), touching_.end(), p) == touching_.end()) began.push_back(p);
    }
    for (const Pair& p : touching_) {
        if (std::find(now.begin(), now.end(), p) == now.end()) ended.push_back(p);
    }
    touching_ = std::move(now);
    // A listener may disable or destroy either side; a side that left the world hears nothing more.
    auto tell = [&](const Pair& p, bool enter) {
        for (int side = 0; side < 2; ++side) {
            Collider2D* self = side == 0 ? p.first : p.second;
            Collider2D* other = side == 0 ? p.second : p.first;
            if (!Registered(self) || !Registered(other) || self->IsDestroyed() || other->IsDestroyed()) return;
            const bool trigger = p.first->isTrigger || p.second->isTrigger;
            auto& list = trigger ? (enter ? self->onTriggerEnter : self->onTriggerExit)
                                 : (enter ? self->onCollisionEnter : self->onCollisionExit);
            list.Invoke(*other);
        }
    };
    for (const Pair& p : ended) tell(p, false);
    for (const Pair& p : began) tell(p, true);
}

void Physics2D::CollidersTagged(const std::vector<std::string>& tags, std::vector<BoxCollider2D*>& out) {
    out.clear();
    if (tags.empty()) return;
    Sync();
    for (Collider2D* c : entries_) {
        auto* box = dynamic_cast<BoxCollider2D*>(c);
        if (box && InWorld(*c) && std::find(tags.begin(), tags.end(), c->gameObject().tag) != tags.end()) out.push_back(box);
    }
}

} // namespace pw
