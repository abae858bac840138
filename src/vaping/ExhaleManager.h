#pragma once

#include <memory>

#include "platform/runtime/Component.h"
#include "platform/runtime/MathTypes.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Task.h"

namespace pw {
class Animator;
class ParticleSystem;
class RectTransform;
class Slider;
}

class Data_SkillManager;
class InhaleManager;
class VapingManager;

// The exhale stage: a square indicator pulses between two sizes; on release its width is the exhale
// score, the cloud values are applied and the emission cone opens with the score, and the lungs,
// filled with the inhaled amount, empty while the player keeps off the indicator. Empty lungs stop
// the cloud and complete the exhale.
class ExhaleManager final : public pw::ComponentOf<ExhaleManager> {
public:
    pw::Ref<pw::RectTransform> Indicator;
    std::shared_ptr<Data_SkillManager> data_skill;
    pw::Ref<InhaleManager> Script_Inhale;
    pw::Ref<VapingManager> Script_Vaping;
    pw::Ref<pw::ParticleSystem> VapeSmoke;
    pw::Ref<pw::Slider> LungIndicator;
    pw::Ref<pw::Animator> Anim_Hand;
    bool completed = false;
    float exhaleAmount = 8.0f;
    float maxSize = 450.0f;
    float minSize = 50.0f;
    int moveDir = 0;
    float moveSpeed = 400.0f;
    pw::Vector2 currentSize;
    pw::Vector2 wantedSize;
    pw::Vector2 velocity;
    pw::TaskHandle exhaleTask;

    void StartThisProcess();
    void SetupLungs();
    void StartMoving();
    void StopMoving();
    void ApplyValuesToSmoke();
    float GetScore() const;
    float GetScore_ForAngle() const { return GetScore() / 15.0f; }
    void Complete();
    void QuitThisProcess();

    // Hiding the view ends its tasks at once. Before the lungs are empty it stops the cloud too:
    // without the view nothing would ever empty them, and the cloud would stream on for good.
    void OnDisable() override;
    void RemapReferences(const pw::CloneMap& map) override;

private:
    pw::Task Movement();
    pw::Task Exhaling();

    pw::TaskHandle pulse_;
};
