#pragma once

#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Task.h"

namespace pw {
class Animator;
class GameObject;
class ParticleSystem;
}

// The aim stage: an arrow swings between two angles until the player stops it; the cloud's emitter
// is then turned to the arrow's angle.
class ExhaleDirectionManager final : public pw::ComponentOf<ExhaleDirectionManager> {
public:
    pw::Ref<pw::GameObject> DirectionArrow;
    pw::Ref<pw::ParticleSystem> VapeSmoke;
    pw::Ref<pw::Animator> Anim_Hand;
    // Expected in (0, 180] and [-180, 0).
    float maxRotation = 45.0f;
    float minRotation = -30.0f;
    float speed = 60.0f;
    int movementDir = 0;

    void StartThisProcess();
    void StartMovement();
    void GoUp() { movementDir = 1; }
    void GoDown() { movementDir = -1; }
    void StopMovement();
    void QuitThisProcess();
    float GetDirection() const;
    void ApplyValuesToSmoke();

    // Hiding the view ends the swing at once, so a view shown again starts a single one.
    void OnDisable() override { StopAllCoroutines(); }
    void RemapReferences(const pw::CloneMap& map) override;

private:
    pw::Task MovementUpdate();
    // One running swing at a time, so a second start does not turn the arrow twice as fast.
    void StartSwing();

    pw::TaskHandle swing_;
};
