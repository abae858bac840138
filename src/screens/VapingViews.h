#pragma once

#include <memory>

#include "platform/runtime/Ref.h"
#include "screens/GameData.h"

namespace pw {
class Animator;
class Camera;
class GameObject;
class ParticleSystem;
class Transform;
}

class CameraScript;
class Data_VapingSettings;
class ExhaleDirectionManager;
class ExhaleManager;
class InhaleManager;
class KeepUpSpeedManager;
class LiquidFillManager;
class VapingManager;
class VapingTurn;

// The five stage views of a vaping turn on a map screen's canvas, and the world behind them: the
// player's cloud over a ground with distance markers, the aim arrow at the cloud's emitter, and the
// main camera that follows the cloud and shakes on a cough. The stages are wired to run one after
// the other; `turn->StartTurn()` begins at the refill, and `turn->onTurnFinished` hands over to the
// map's mode once the cloud has gone.
class VapingViews final {
public:
    struct Built {
        pw::Ref<VapingManager> vaping;
        pw::Ref<VapingTurn> turn;
        pw::Ref<LiquidFillManager> refill;
        pw::Ref<InhaleManager> inhale;
        pw::Ref<ExhaleDirectionManager> aim;
        pw::Ref<ExhaleManager> exhale;
        pw::Ref<KeepUpSpeedManager> keepUpSpeed;
        pw::Ref<CameraScript> cloudCamera;
        pw::Ref<pw::ParticleSystem> cloud;
        pw::Ref<pw::Camera> camera;
        pw::Ref<pw::Animator> cameraAnimator;
        pw::Ref<pw::GameObject> world;
        pw::Ref<pw::GameObject> directionArrow;
        pw::Ref<pw::GameObject> gameOverWindow;
    };

    // The top of the ground, in world units: what a map's world stands on.
    static constexpr float kGroundLine = -0.5f;

    // Objects players and scripts act on, by name.
    static constexpr const char* kBottle = "Bottle";
    static constexpr const char* kInhaleButton = "InhaleButton";
    static constexpr const char* kStopArrowButton = "StopArrowButton";
    static constexpr const char* kExhaleButton = "ExhaleButton";
    static constexpr const char* kSpeedUpButton = "SpeedUpButton";
    static constexpr const char* kCloseGameOver = "Button_CloseGameOver";

    // The views go under `canvas`; the world objects become roots of the screen being built.
    static Built Build(pw::Transform& canvas, const GameData& data, const std::shared_ptr<Data_VapingSettings>& settings);
};
