#pragma once

#include "platform/runtime/CallbackList.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/MathTypes.h"

class b2Body;

namespace pw {

// A 2D collider on its object: its shape, `offset` in the object's local units, is scaled and turned
// (about z) with it. The shape lives in the shared 2D world of Physics2D while the collider is enabled
// on an active object, and follows the object's transform at every sync. A trigger only reports what
// enters it; a solid box also turns particles back. The object's tag says what it is.
// Colliders do not push each other: two that start to overlap both hear of it at the start of the
// next frame (trigger events when either is a trigger, collision events otherwise), and again when
// they part.
class Collider2D : public Component {
public:
    Vector2 offset;
    bool isTrigger = false;

    // Each is called with the other collider.
    CallbackList<Collider2D&> onTriggerEnter;
    CallbackList<Collider2D&> onTriggerExit;
    CallbackList<Collider2D&> onCollisionEnter;
    CallbackList<Collider2D&> onCollisionExit;

    ~Collider2D() override;

    // Whether the world point lies inside the shape as of the last sync; false while not in the world.
    virtual bool OverlapPoint(Vector2 world) const;
    // The world shape's axis-aligned bounds as of the last sync (min, max).
    bool Bounds(Vector2& min, Vector2& max) const;

    void OnEnable() override;
    void OnDisable() override;

protected:
    // What the world builds for the collider: a box of half extents `half`, or a circle of radius
    // `half.x`, around `centre` in the body's frame.
    struct Shape {
        bool circle = false;
        Vector2 half;
        Vector2 centre;
        bool trigger = false;
        bool operator==(const Shape&) const = default;
    };

    Collider2D() = default;
    // A copy (from an object template) gets a shape of its own when it is enabled.
    Collider2D(const Collider2D& other);

    // The shape for the object's current world scale.
    virtual Shape ShapeFor(Vector3 scale) const = 0;

    b2Body* body_ = nullptr;
    // The shape as last built, so a sync rebuilds it only when it changes.
    Shape built_;

private:
    friend class Physics2D;
};

} // namespace pw
