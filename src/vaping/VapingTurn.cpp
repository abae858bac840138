/*
 * Moves a vaping turn from stage to stage. Each handler first checks that the hub is in the stage
 * its event belongs to, then writes the next stage, closes the old one and starts the new one. The
 * stage is stored in Script_Vaping, not here, and the press and release of the exhale act within a
 * single stage. The last handlers return the hub to NotVaping and hand over through the callback
 * lists.
 */
#include "vaping/VapingTurn.h"

#include "platform/runtime/GameObject.h"
#include "vaping/CameraScript.h"
#include "vaping/ExhaleDirectionManager.h"
#include "vaping/ExhaleManager.h"
#include "vaping/InhaleManager.h"
#include "vaping/KeepUpSpeedManager.h"
#include "vaping/LiquidFillManager.h"
#include "vaping/VapingManager.h"

namespace {

void SetShown(const pw::Ref<pw::GameObject>& object, bool shown) {
    if (pw::GameObject* o = object.Get()) o->SetActive(shown);
}

} // namespace

// Without a hub this is false for every stage, so the handlers that check it do nothing.
bool VapingTurn::In(VapeState state) const { return Script_Vaping && Script_Vaping->vapeState() == state; }

void VapingTurn::Enter(VapeState state) const {
    if (Script_Vaping) Script_Vaping->SetVapeState(state);
}

void VapingTurn::StartTurn() {
    // Has no stage check, so a turn can be started from any state.
    Enter(VapeState::Liquid);
    if (Stage_Liquid) Stage_Liquid->StartThisProcess();
}

void VapingTurn::FinishedPouring() {
    if (!In(VapeState::Liquid)) return;
    // Written before the old stage is closed, so an event sent during the closing no longer passes
    // the check above. Closing the refill before the inhale starts also puts the poured amounts
    // into the items first.
    Enter(VapeState::Inhale);
    if (Stage_Liquid) Stage_Liquid->QuitThisProcess();
    if (Stage_Inhale) Stage_Inhale->StartThisProcess();
}

void VapingTurn::FinishedInhaling() {
    if (!In(VapeState::Inhale)) return;
    Enter(VapeState::Direction);
    if (Stage_Inhale) Stage_Inhale->QuitThisProcess();
    SetShown(DirectionArrow, true);
    if (Stage_Direction) Stage_Direction->StartThisProcess();
}

void VapingTurn::ChosenDirection() {
    if (!In(VapeState::Direction)) return;
    Enter(VapeState::Exhale);
    if (Stage_Direction) {
        Stage_Direction->ApplyValuesToSmoke();
        Stage_Direction->QuitThisProcess();
    }
    // The arrow keeps showing where the cloud will go until it goes.
    if (Stage_Exhale) Stage_Exhale->StartThisProcess();
}

void VapingTurn::PressExhale() {
    if (In(VapeState::Exhale) && Stage_Exhale) Stage_Exhale->StartMoving();
}

void VapingTurn::ReleaseExhale() {
    // The hub stays in Exhale until CompletedExhaling, so the completed flag is what turns away a
    // release after the exhale has finished.
    if (!In(VapeState::Exhale) || !Stage_Exhale || Stage_Exhale->completed) return;
    Stage_Exhale->StopMoving();
    SetShown(DirectionArrow, false);
    if (Script_Vaping) Script_Vaping->Player_StartSmoking();
    // A camera already on its way is not started again.
    if (CloudCamera && !CloudCamera->moving) CloudCamera->StartMoving();
}

void VapingTurn::CompletedExhaling() {
    if (!In(VapeState::Exhale)) return;
    Enter(VapeState::KeepUpSpeed);
    if (Stage_Exhale) Stage_Exhale->QuitThisProcess();
    if (Stage_KeepUpSpeed) Stage_KeepUpSpeed->StartThisProcess();
}

void VapingTurn::GameCompleted() {
    if (!In(VapeState::KeepUpSpeed)) return;
    // The hub is free and the stage closed before the callbacks run, so a callback may call
    // StartTurn without its new stage being overwritten.
    Enter(VapeState::NotVaping);
    if (Stage_KeepUpSpeed) Stage_KeepUpSpeed->QuitThisProcess();
    onTurnFinished.Invoke();
}

void VapingTurn::CloseGameOver() {
    // Ends the turn without checking the stage; the callback comes last here too, after the hub is
    // back at NotVaping.
    if (Stage_Inhale) {
        Stage_Inhale->CloseGameOver();
        Stage_Inhale->QuitThisProcess();
    }
    SetShown(GameOverWindow, false);
    Enter(VapeState::NotVaping);
    onGameOverClosed.Invoke();
}

void VapingTurn::RemapReferences(const pw::CloneMap& map) {
    map.Remap(Script_Vaping);
    map.Remap(Stage_Liquid);
    map.Remap(Stage_Inhale);
    map.Remap(Stage_Direction);
    map.Remap(Stage_Exhale);
    map.Remap(Stage_KeepUpSpeed);
    map.Remap(CloudCamera);
    map.Remap(DirectionArrow);
    map.Remap(GameOverWindow);
}
