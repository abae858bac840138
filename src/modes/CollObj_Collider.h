#pragma once

#include "modes/CollidableObject.h"

// Answers when a 2D collision with the object's own collider begins.
class CollObj_Collider final : public pw::ComponentOf<CollObj_Collider, CollidableObject> {
public:
    void Awake() override;
};
