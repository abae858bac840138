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

    // Whether the world point lies inside the box as of the last sync; false while not in the world.
    bool OverlapPoint(Vector2 world) const;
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
};

} // namespace pw
