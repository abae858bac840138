#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/runtime/MathTypes.h"

class b2World;

namespace pw {

class BoxCollider2D;
class Collider2D;

// The shared 2D world of the loaded screens. Colliders enter it when enabled and leave it when
// disabled or destroyed; nothing here moves them, they follow their objects' transforms at every sync.
// While any collider is in the world, a step before each frame's updates reports the pairs that
// began or stopped overlapping.
class Physics2D final {
public:
    static Physics2D& Instance();
    Physics2D(const Physics2D&) = delete;
    Physics2D& operator=(const Physics2D&) = delete;

    // Moves every collider's shape to its object's current transform and drops destroyed ones.
    void Sync();
    // Colliders that contain the world point as of the last sync, in the order they were enabled.
    void OverlapPoint(Vector2 point, std::vector<Collider2D*>& out) const;
    // The same, of one kind only (the boxes, say).
    template <class Kind>
    void OverlapPoint(Vector2 point, std::vector<Kind*>& out) const {
        std::vector<Collider2D*> all;
        OverlapPoint(point, all);
        for (Collider2D* c : all) {
            if (auto* kind = dynamic_cast<Kind*>(c)) out.push_back(kind);
        }
    }
    // Syncs, then lists the boxes whose object's tag is one of `tags`, in the order they were
    // enabled; `out` is cleared first.
    void CollidersTagged(const std::vector<std::string>& tags, std::vector<BoxCollider2D*>& out);
    int ColliderCount() const { return static_cast<int>(entries_.size()); }
    // Syncs, finds the overlapping pairs and calls the enter and exit callbacks of both sides of
    // every pair that changed, in the order the colliders were enabled.
    void Step();

private:
    friend class Collider2D;
    Physics2D();
    ~Physics2D();
    void Add(Collider2D& collider);
    void Remove(Collider2D& collider);
    void Place(Collider2D& collider);
    void PlaceUpright(BoxCollider2D& collider);
    using Pair = std::pair<Collider2D*, Collider2D*>;
    void FindOverlaps(std::vector<Pair>& out) const;
    bool Registered(const Collider2D* collider) const;

    std::unique_ptr<b2World> world_;
    // A collider leaves this list when disabled and at the latest in its destructor, so the
    // pointers never dangle; destroyed ones still waiting for frame end are skipped.
    std::vector<Collider2D*> entries_;
    // Pairs that overlapped at the last step, the one enabled earlier first.
    std::vector<Pair> touching_;
    int stepHook_ = 0;
};

} // namespace pw
