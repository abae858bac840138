/*
 * Turns its object by adding to an angle kept here, never read back after Start, so outside
 * changes to the rotation are overwritten.
 */
#include "modes/Rotate.h"

#include "platform/runtime/GameObject.h"
#include "platform/runtime/Time.h"

void Rotate::Start() { angle = transform().eulerAngles(); }

void Rotate::Update() {
    angle.y += pw::Time::DeltaTime() * 100.0f;
    transform().SetEulerAngles(angle);
}
