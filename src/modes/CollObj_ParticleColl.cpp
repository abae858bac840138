/*
 * Awake subscribes to the particle system on the same object, if there is one. The event carries
 * only a name, so each hit gathers the colliders under the system's collision tags, finds the one
 * with that name and passes its tag to the inherited filter.
 */
#include "modes/CollObj_ParticleColl.h"

#include <string>
#include <vector>

#include "platform/gfx/ParticleSystem.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/physics2d/Physics2D.h"
#include "platform/runtime/GameObject.h"

void CollObj_ParticleColl::Awake() {
    pw::ParticleSystem* particles = gameObject().GetComponent<pw::ParticleSystem>();
    if (!particles) return;
    particles->onParticleCollision.AddListener(
        [self = pw::Ref<CollObj_ParticleColl>(this), system = pw::Ref<pw::ParticleSystem>(particles)](const std::string& hit) {
            CollObj_ParticleColl* s = self.Get();
            pw::ParticleSystem* p = system.Get();
            if (!s || !p) return;
            // The system names the object it hit; its tag is one of the system's collision tags.
            std::vector<pw::BoxCollider2D*> candidates;
            pw::Physics2D::Instance().CollidersTagged(p->collisionTags, candidates);
            for (const pw::BoxCollider2D* collider : candidates) {
                if (collider->gameObject().name != hit) continue;
                s->CollideWith(collider->gameObject().tag);
                // Stops at the first match, so one reported hit runs the callbacks at most once
                // even when several colliders share the name.
                return;
            }
        });
}
