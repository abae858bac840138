#pragma once

#include "platform/runtime/CallbackList.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/MathTypes.h"

class b2Body;

namespace pw {

// A box-shaped 2D collider on its object: `size` and `offset` in the object's local units, scaled and
// turned (about z) with it. Its shape lives in the shared 2D world of Physics2D while it is enabled on
// an active object, and follows the object's transform at every sync. A trigger only reports what
// enters it; a solid collider also turns particles back. The object's tag says what it is.
// Colliders do not push each other: two that start to overlap both hear of it at the start of the
// next frame (trigger events when either is a trigger, collision events otherwise), and again when
// they part.
class BoxCollider2D final : public ComponentOf<BoxCollider2D> {
public:
    Vector2 size{1.0f, 1.0f};
    Vector2 offset;
    bool isTrigger = false;

    // Each is called with the other collider.
    CallbackList<BoxCollider2D&> onTriggerEnter;
    CallbackList<BoxCollider2D&> onTriggerExit;
    CallbackList<BoxCollider2D&> onCollisionEnter;
    CallbackList<BoxCollider2D&> onCollisionExit;

    BoxCollider2D() = default;
    // A copy (from an object template) gets a shape of its own when it is enabled.
    BoxCollider2D(const BoxCollider2D& other);
    ~BoxCollider2D() override;

    // The box as last synced while it stands unturned, with its edges (the shape's vertices) measured
    // from the body's position. Contains answers as the 2D world's own point test does, to the last
    // bit: unturned, the world's test compares the point's offset from the body with the edges, and
    // an offset it cannot place (a coordinate infinite or NaN) turns every comparison into NaN, which
    // counts as inside. Edges count as inside too. The edges are kept far from the float range's end
    // (Physics2D leaves larger boxes to the world), so no difference with them can overflow.
    struct Upright {
        Vector2 origin;
        float left = 0.0f, right = 0.0f, bottom = 0.0f, top = 0.0f;

        // Branch-free, so a loop over many points becomes vector code.
        bool Contains(Vector2 world) const {
            const float x = world.x - origin.x, y = world.y - origin.y;
            const bool placeable = (x - x == 0.0f) & (y - y == 0.0f);
            return (!placeable) | (!(x > right) & !(x < left) & !(y > top) & !(y < bottom));
        }
    };

    // Whether the world point lies inside the box as of the last sync; false while not in the world.
    bool OverlapPoint(Vector2 world) const;
    // The box as of the last sync while it is in the world unturned; nullptr when turned or not in it.
    const Upright* UprightBox() const { return body_ && upright_ ? &uprightBox_ : nullptr; }
    // The world box's axis-aligned bounds as of the last sync (min, max).
    bool Bounds(Vector2& min, Vector2& max) const;
    // Outward unit normal of the box face nearest to a world point, judged relative to the box's
    // extents, so a point that came from outside gets the face it crossed.
    Vector2 SurfaceNormal(Vector2 world) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Physics2D;

    b2Body* body_ = nullptr;
    // The shape as last built, so a sync rebuilds it only when size, offset, scale or kind change.
    Vector2 builtHalf_;
    Vector2 builtCentre_;
    bool builtTrigger_ = false;
    bool upright_ = false;
    Upright uprightBox_;
};

} // namespace pw
