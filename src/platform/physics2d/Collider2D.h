#pragma once

#include <cstddef>
#include <type_traits>
#include <utility>

#include "platform/runtime/CallbackList.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/MathTypes.h"

class b2Body;

namespace pw {

class BoxCollider2D;
class Collider2D;

// What a collider hears of another. A listener takes the other as a Collider2D; one written for
// boxes alone takes it as a BoxCollider2D and hears only of boxes.
class ColliderEvent final {
public:
    using Id = CallbackList<Collider2D&>::Id;

    template <class F, class Box = BoxCollider2D>
    Id AddListener(F listener) {
        if constexpr (std::is_invocable_v<F&, Collider2D&>) {
            return list_.AddListener(std::move(listener));
        } else {
            return list_.AddListener([listener = std::move(listener)](Collider2D& other) mutable {
                if (auto* box = dynamic_cast<Box*>(&other)) listener(*box);
            });
        }
    }
    void RemoveListener(Id id) { list_.RemoveListener(id); }
    void RemoveAllListeners() { list_.RemoveAllListeners(); }
    std::size_t Count() const { return list_.Count(); }
    bool Empty() const { return list_.Empty(); }
    void Invoke(Collider2D& other) const { list_.Invoke(other); }

private:
    CallbackList<Collider2D&> list_;
};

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
    ColliderEvent onTriggerEnter;
    ColliderEvent onTriggerExit;
    ColliderEvent onCollisionEnter;
    ColliderEvent onCollisionExit;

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
