/*
 * Shifts the object in x and y once per frame from a coroutine and leaves z alone.
 */
#include "modes/MoveObject.h"

#include "platform/runtime/GameObject.h"
#include "platform/runtime/Time.h"

void MoveObject::Start() {
    if (currentlyMoving) StartMovementUpdate();
}

void MoveObject::StartMovementUpdate() {
    if (movementUpdate) return;
    movementUpdate = StartCoroutine(MovementUpdate());
}

void MoveObject::StopMovementUpdate() {
    if (movementUpdate) movementUpdate->Stop();
}

pw::Task MoveObject::MovementUpdate() {
    while (true) {
        if (!currentlyMoving) {
            movementUpdate.reset();
            co_return;
        }
        const float dt = pw::Time::DeltaTime();
        pw::Transform& t = transform();
        const pw::Vector3 at = t.position();
        // The direction is not normalised, so its length scales the speed: direction.x 2, speed.x
        // 3 and a frame of 0.5 s move the object 3 units.
        t.SetPosition({at.x + direction.x * speed.x * dt, at.y + direction.y * speed.y * dt, at.z});
        co_await pw::NextFrame{};
    }
}
