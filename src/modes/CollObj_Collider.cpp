/*
 * Awake subscribes to the box collider on the same object and does nothing without one. The
 * listener holds a Ref and resolves it at each contact, so it does not rely on the component still
 * existing.
 */
#include "modes/CollObj_Collider.h"

#include "platform/physics2d/BoxCollider2D.h"
#include "platform/runtime/GameObject.h"

void CollObj_Collider::Awake() {
    pw::BoxCollider2D* collider = gameObject().GetComponent<pw::BoxCollider2D>();
    if (!collider) return;
    collider->onCollisionEnter.AddListener([self = pw::Ref<CollObj_Collider>(this)](pw::BoxCollider2D& other) {
        if (CollObj_Collider* s = self.Get()) s->CollideWith(other.gameObject().tag);
    });
}
