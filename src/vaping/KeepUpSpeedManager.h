#pragma once

#include <vector>

#include "platform/gfx/ParticleSystem.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Task.h"

namespace pw {
class Slider;
class Text;
}

// The speed-keeping stage: a speed that the player raises by tapping and that decays over time,
// given to every live particle of the cloud. The stage runs until the flight ends. A cloud blown
// faster keeps its lead: against `referenceStartSpeed` its particles move at speed × the cloud's
// start speed ÷ that reference, so a stronger vape's shorter-lived cloud still flies further.
class KeepUpSpeedManager final : public pw::ComponentOf<KeepUpSpeedManager> {
public:
    // What the stage took of the cloud's limit-velocity module when it started.
    struct LimitVelocity {
        bool enabled = false;
        pw::FloatCurve limit;
        float dampen = 0.0f;
    };

    pw::Ref<pw::Slider> SpeedIndicator;
    pw::Ref<pw::Text> Text_Speed;
    pw::Ref<pw::ParticleSystem> VapeSmoke;
    LimitVelocity VapeSmoke_Velocity;
    float speed = 10.0f;
    float speedUpAmount = 0.5f;
    float speedDecreaseAmount = 1.0f;
    // The start speed that keeps `speed` as it is; 0 gives every cloud the same speed.
    float referenceStartSpeed = 0.0f;
    bool updateSpeed = false;

    // Shows the stage and starts the decay and the velocity tasks.
    void StartThisProcess();
    void PressedToSpeedUp() { speed += speedUpAmount; }
    void RefreshUI();
    // What the particles are given now: `speed`, scaled by the cloud's start speed when a reference
    // is set.
    float ParticleSpeed() const;
    // Ends the stage: both tasks stop at their next step and the view hides.
    void QuitThisProcess();

    // The speed decays to 0 and no further.
    pw::Task TweakSpeed();
    // Works on the cloud's live particles as they are at each step: the cloud keeps emitting and
    // losing particles while the stage runs.
    pw::Task ApplySpeed();

    // Hiding the view ends the stage however it is hidden.
    void OnDisable() override;
    void RemapReferences(const pw::CloneMap& map) override;

private:
    std::vector<pw::Particle> buffer_;
};
