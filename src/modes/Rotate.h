#pragma once

#include "platform/runtime/Component.h"
#include "platform/runtime/MathTypes.h"

// Spins its object about the vertical axis at 100 degrees per second of game time, like a sign
// turning on its post.
class Rotate final : public pw::ComponentOf<Rotate> {
public:
    pw::Vector3 angle;

    void Start() override;
    void Update() override;
};
