#pragma once

#include "platform/runtime/Component.h"
#include "platform/runtime/MathTypes.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Task.h"

namespace pw {
class Camera;
}

// A short camera move from the current view to a set view over a set time, eased at both ends.
class CameraPan final : public pw::ComponentOf<CameraPan> {
public:
    pw::Ref<pw::Camera> cam;
    float seconds = 1.0f;
    pw::Vector2 movePos;
    float finalSize = 5.0f;
    pw::Vector2 startPos;
    float startSize = 0.0f;

    void StartMoving();

    void RemapReferences(const pw::CloneMap& map) override { map.Remap(cam); }

private:
    pw::Task Move();
};
