/*
 * Swings an arrow between two angles, one step a frame, and turns the cloud's emitter to the angle
 * where it stands. movementDir steers the coroutine: 1 turns towards maxRotation, another non-zero
 * value towards minRotation, and 0 ends it. It has to be set before the coroutine starts, because
 * the loop tests it first. Stopping announces ChosenDirection, but the angle reaches the emitter
 * only through ApplyValuesToSmoke.
 */
#include "vaping/ExhaleDirectionManager.h"

#include "platform/gfx/ParticleSystem.h"
#include "platform/runtime/Debug.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/NumberFormat.h"
#include "platform/runtime/Time.h"
#include "platform/runtime/UIEventBus.h"
#include "platform/ui/Animator.h"
#include "vaping/ZRotation.h"

void ExhaleDirectionManager::StartThisProcess() {
    gameObject().SetActive(true);
    movementDir = 1;
    StartSwing();
    if (Anim_Hand) {
        Anim_Hand->gameObject().SetActive(true);
        Anim_Hand->SetTrigger("Press");
    }
}

void ExhaleDirectionManager::StartMovement() {
    movementDir = 1;
    StartSwing();
}

void ExhaleDirectionManager::StartSwing() {
    swing_.Stop();
    swing_ = StartCoroutine(MovementUpdate());
}

void ExhaleDirectionManager::StopMovement() {
    if (Anim_Hand) Anim_Hand->gameObject().SetActive(false);
    // The swing sees the 0 when it next resumes and ends there. The arrow keeps its angle, which
    // GetDirection reads later.
    movementDir = 0;
    pw::UIEventBus::Send("ChosenDirection");
}

void ExhaleDirectionManager::QuitThisProcess() {
    StopMovement();
    gameObject().SetActive(false);
}

float ExhaleDirectionManager::GetDirection() const {
    const float z = DirectionArrow ? ZRotation::Normalize(DirectionArrow->transform().localEulerAngles().z) : 0.0f;
    pw::Debug::Log(pw::NumberFormat::Default(z));
    return z;
}

void ExhaleDirectionManager::ApplyValuesToSmoke() {
    if (VapeSmoke) VapeSmoke->transform().SetLocalEulerAngles({0.0f, 0.0f, GetDirection()});
}

pw::Task ExhaleDirectionManager::MovementUpdate() {
    while (movementDir != 0) {
        if (pw::GameObject* arrow = DirectionArrow.Get()) {
            pw::Transform& t = arrow->transform();
            const float maxTurn = speed * pw::Time::DeltaTime();
            const float now = t.localEulerAngles().z;
            // The targets lie a degree beyond the bounds, so the bound itself is always crossed; the
            // tests against 180 tell on which side of 0 the arrow is.
            if (movementDir == 1) {
                const float z = ZRotation::RotateTowards(now, maxRotation + 1.0f, maxTurn);
                t.SetLocalEulerAngles({0.0f, 0.0f, z});
                // An arrow at -10 reads as 350, which is above 45 as well; without the test
                // against 180 it would turn back before reaching the upper bound.
                if (z >= maxRotation && z <= 180.0f) movementDir = -1;
            } else {
                const float z = ZRotation::RotateTowards(now, minRotation - 1.0f, maxTurn);
                t.SetLocalEulerAngles({0.0f, 0.0f, z});
                // A bound of -30 is compared as 330: an arrow at 329.5 turns back, while one at 20
                // is also below 330 but goes on down.
                if (z <= minRotation + 360.0f && z >= 180.0f) movementDir = 1;
            }
        }
        co_await pw::NextFrame{};
    }
}

void ExhaleDirectionManager::RemapReferences(const pw::CloneMap& map) {
    map.Remap(DirectionArrow);
    map.Remap(VapeSmoke);
    map.Remap(Anim_Hand);
}
