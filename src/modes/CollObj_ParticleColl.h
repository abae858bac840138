#pragma once

#include "modes/CollidableObject.h"

// On a particle system's object: answers when its particles hit a solid collider among those its
// collision tags name, filtered by the hit object's tag.
class CollObj_ParticleColl final : public pw::ComponentOf<CollObj_ParticleColl, CollidableObject> {
public:
    void Awake() override;
};
