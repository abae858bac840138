/*
 * Runs the exhale as two coroutines that take turns: Movement pulses the indicator while moveDir
 * is not 0, and Exhaling drains the lungs while it is 0. StartMoving and StopMoving switch between
 * them, so the player can hold and release repeatedly until the lungs are empty. Each release
 * turns the indicator's current width into the cone angle. Once the lungs run out, completed makes
 * further releases do nothing.
 */
#include "vaping/ExhaleManager.h"

#include "core/ErrorManager.h"
#include "platform/gfx/ParticleSystem.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Time.h"
#include "platform/runtime/UIEventBus.h"
#include "platform/ui/Animator.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "vaping/InhaleManager.h"
#include "vaping/SkillLevel.h"
#include "vaping/VapingManager.h"

void ExhaleManager::StartThisProcess() {
    if (Script_Vaping) Script_Vaping->canSmoke = true;
    completed = false;
    gameObject().SetActive(true);
    SetupLungs();
    StartMoving();
    if (Anim_Hand) {
        Anim_Hand->gameObject().SetActive(true);
        Anim_Hand->SetTrigger("Hold");
    }
}

void ExhaleManager::SetupLungs() {
    const float capacity = static_cast<float>(SkillLevel::LungCapacity(data_skill.get(), "ExhaleManager"));
    // The inhaled amount comes straight from the inhale stage, so that stage must have run first.
    // If either reference is missing, the lungs keep their earlier range and value.
    if (!ErrorManager::NotNull(LungIndicator, "LungIndicator") || !ErrorManager::NotNull(Script_Inhale, "Script_Inhale")) return;
    LungIndicator->SetMaxValue(capacity);
    LungIndicator->SetValue(Script_Inhale->inhaledAmount());
}

void ExhaleManager::StartMoving() {
    moveDir = 1;
    pulse_.Stop();
    pulse_ = StartCoroutine(Movement());
    // The lungs pause while the indicator pulses again.
    exhaleTask.Stop();
}

void ExhaleManager::StopMoving() {
    if (completed) return;
    if (Anim_Hand) Anim_Hand->gameObject().SetActive(false);
    // Exhaling runs only while this is 0, so it is cleared before that coroutine starts; the same
    // 0 ends the pulse.
    moveDir = 0;
    ApplyValuesToSmoke();
    exhaleTask.Stop();
    exhaleTask = StartCoroutine(Exhaling());
}

void ExhaleManager::ApplyValuesToSmoke() {
    if (Script_Vaping) Script_Vaping->Player_ApplyValuesToSmoke();
    // A width of 450 gives 30 and a width of 50 about 3.3.
    if (VapeSmoke) VapeSmoke->coneAngle = GetScore() / 15.0f;
}

float ExhaleManager::GetScore() const { return Indicator ? Indicator->sizeDelta.x : 0.0f; }

void ExhaleManager::Complete() { pw::UIEventBus::Send("CompletedExhaling"); }

void ExhaleManager::QuitThisProcess() {
    // Before completion this starts a drain, which OnDisable ends as the view is hidden, stopping
    // the cloud as well.
    StopMoving();
    gameObject().SetActive(false);
}

void ExhaleManager::OnDisable() {
    StopAllCoroutines();
    if (!completed && Script_Vaping) {
        Script_Vaping->Player_StopSmoking();
        Script_Vaping->canSmoke = false;
    }
}

pw::Task ExhaleManager::Movement() {
    while (moveDir != 0) {
        if (pw::RectTransform* indicator = Indicator.Get()) {
            currentSize = indicator->sizeDelta;
            wantedSize = moveDir == 1 ? pw::Vector2{maxSize, maxSize} : pw::Vector2{minSize, minSize};
            indicator->sizeDelta = pw::Vector2::MoveTowards(currentSize, wantedSize, moveSpeed * pw::Time::DeltaTime());
            // currentSize is the width before this frame's step, so the turn comes one frame after
            // the target is reached: with a target of 450, a frame that begins at 449.95 switches
            // to shrinking.
            if (moveDir == -1 && wantedSize.x >= currentSize.x - 0.1f) moveDir = 1;
            else if (moveDir == 1 && wantedSize.x <= currentSize.x + 0.1f) moveDir = -1;
        }
        co_await pw::NextFrame{};
    }
}

pw::Task ExhaleManager::Exhaling() {
    while (moveDir == 0 && !completed) {
        pw::Slider* lungs = LungIndicator.Get();
        if (lungs && lungs->value() > 0.0f) {
            lungs->SetValue(lungs->value() - exhaleAmount * pw::Time::DeltaTime());
        } else {
            // Set before the event goes out, so a listener that hides the view does not make
            // OnDisable stop the cloud a second time.
            completed = true;
            if (Script_Vaping) {
                Script_Vaping->Player_StopSmoking();
                Script_Vaping->canSmoke = false;
            }
            Complete();
        }
        co_await pw::NextFrame{};
    }
}

void ExhaleManager::RemapReferences(const pw::CloneMap& map) {
    map.Remap(Indicator);
    map.Remap(Script_Inhale);
    map.Remap(Script_Vaping);
    map.Remap(VapeSmoke);
    map.Remap(LungIndicator);
    map.Remap(Anim_Hand);
}
