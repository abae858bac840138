#pragma once

#include "platform/runtime/CallbackList.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"
#include "vaping/VapeState.h"

namespace pw {
class GameObject;
}

class CameraScript;
class ExhaleDirectionManager;
class ExhaleManager;
class InhaleManager;
class KeepUpSpeedManager;
class LiquidFillManager;
class VapingManager;

// Runs a vaping turn's stages in order, each started by the previous stage's event: refill, inhale,
// aim, exhale, speed keeping until the cloud has gone. It writes the hub's stage, so a stage's event
// that arrives again (leaving the aim sends "ChosenDirection" once more) does not start the next
// stage twice. The map's mode takes over through the callback lists.
class VapingTurn final : public pw::ComponentOf<VapingTurn> {
public:
    pw::Ref<VapingManager> Script_Vaping;
    pw::Ref<LiquidFillManager> Stage_Liquid;
    pw::Ref<InhaleManager> Stage_Inhale;
    pw::Ref<ExhaleDirectionManager> Stage_Direction;
    pw::Ref<ExhaleManager> Stage_Exhale;
    pw::Ref<KeepUpSpeedManager> Stage_KeepUpSpeed;
    pw::Ref<CameraScript> CloudCamera;
    // The aim arrow lives in the world at the cloud's emitter; it is shown while the player aims.
    pw::Ref<pw::GameObject> DirectionArrow;
    pw::Ref<pw::GameObject> GameOverWindow;

    // The cloud has gone ("GameCompleted"): the mode decides the outcome.
    pw::CallbackList<> onTurnFinished;
    // The player closed the cough window; the turn is over without a cloud.
    pw::CallbackList<> onGameOverClosed;

    void StartTurn();
    void FinishedPouring();
    void FinishedInhaling();
    void ChosenDirection();
    // The exhale indicator's press and release. The release applies the values first and then
    // starts the cloud, since the settings act on particles emitted afterwards.
    void PressExhale();
    void ReleaseExhale();
    void CompletedExhaling();
    void GameCompleted();
    void CloseGameOver();

    void RemapReferences(const pw::CloneMap& map) override;

private:
    bool In(VapeState state) const;
    void Enter(VapeState state) const;
};
