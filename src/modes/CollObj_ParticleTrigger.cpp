/*
 * Awake subscribes to the trigger event of the particle system on the same object. The listener
 * calls Collide directly, so specificTag and tag_collideWith have no effect on this kind.
 */
#include "modes/CollObj_ParticleTrigger.h"

#include <string>

#include "platform/gfx/ParticleSystem.h"
#include "platform/runtime/GameObject.h"

void CollObj_ParticleTrigger::Awake() {
    pw::ParticleSystem* particles = gameObject().GetComponent<pw::ParticleSystem>();
    if (!particles) return;
    particles->onParticleTrigger.AddListener([self = pw::Ref<CollObj_ParticleTrigger>(this)](const std::string&) {
        if (CollObj_ParticleTrigger* s = self.Get()) s->Collide();
    });
}
