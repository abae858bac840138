#pragma once

#include <optional>

#include "platform/runtime/Component.h"
#include "platform/runtime/MathTypes.h"
#include "platform/runtime/Task.h"

// Moves its object at a constant velocity, component by component direction × speed, in world
// units per second, while `currentlyMoving` holds.
class MoveObject final : public pw::ComponentOf<MoveObject> {
public:
    pw::Vector2 speed;
    pw::Vector2 direction;
    bool currentlyMoving = false;
    // The movement task once started. Stopping the task keeps the handle, so a later start does not
    // start another; the task itself lets go of it when it ends by `currentlyMoving`.
    std::optional<pw::TaskHandle> movementUpdate;

    void Start() override;
    void StartMovementUpdate();
    void StopMovementUpdate();
    void SetSpeed_x(float v) { speed.x = v; }
    void SetSpeed_y(float v) { speed.y = v; }
    void SetDirection_x(float v) { direction.x = v; }
    void SetDirection_y(float v) { direction.y = v; }
    // False ends a running movement at its next step; true starts nothing.
    void SetMovingStatus(bool move) { currentlyMoving = move; }

    pw::Task MovementUpdate();
};
