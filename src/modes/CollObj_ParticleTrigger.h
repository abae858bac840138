#pragma once

#include "modes/CollidableObject.h"

// On a particle system's object: answers, without a tag filter, whenever the system reports particles
// entering one of its trigger areas (the colliders its collision tags name).
class CollObj_ParticleTrigger final : public pw::ComponentOf<CollObj_ParticleTrigger, CollidableObject> {
public:
    void Awake() override;
};
