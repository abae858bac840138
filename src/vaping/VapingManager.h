#pragma once

#include <memory>

#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"
#include "vaping/VapeState.h"

namespace pw {
class ParticleSystem;
}

class Data_InventoryManager;
class Data_SkillManager;
class ExhaleDirectionManager;
class ExhaleManager;
class InhaleManager;

// The hub of a vaping turn: turns the skill levels, the selected vape's performance and the turn's
// inhale and exhale scores into the look of a cloud, and starts, stops and clears clouds. The duel
// opponent's cloud goes through the same computation with its own values.
class VapingManager final : public pw::ComponentOf<VapingManager> {
public:
    // The most recently created manager; reads as null once it is destroyed.
    static pw::Ref<VapingManager> instance;

    std::shared_ptr<Data_InventoryManager> itemData;
    pw::Ref<InhaleManager> S_Inhale;
    pw::Ref<ExhaleDirectionManager> S_ExhaleDirection;
    pw::Ref<ExhaleManager> S_Exhale;
    std::shared_ptr<Data_SkillManager> SkillData;
    bool canSmoke = false;
    pw::Ref<pw::ParticleSystem> PlayerVapeSmoke;

    VapeState vapeState() const { return vapeState_; }
    void SetVapeState(VapeState state) { vapeState_ = state; }

    void Awake() override;

    void Player_StartSmoking();
    void StartSmoking(pw::ParticleSystem* smoke);
    void Player_StopSmoking();
    void StopSmoking(pw::ParticleSystem* smoke);

    // Reads every input first, so a data error (a missing skill, a selected vape that is not there)
    // stops it before the cloud is touched.
    void Player_ApplyValuesToSmoke();
    static void ApplyValuesToSmoke(pw::ParticleSystem* smoke, int skillLvl_disp, int skillLvl_speed, int skillLvl_amount,
                                   float vapePerf_disp, float vapePerf_speed, float vapePerf_amount, float ExhaleScore,
                                   float InhaleScore);

    static float GenerateValue_CloudSpeed(int skillLvl_speed, float vapePerf_speed, float ExhaleScore);
    static float GenerateValue_CloudDispers(int skillLvl_disp, float vapePerf_disp, float ExhaleScore, float InhaleScore);
    static float GenerateValue_CloudAmount(int skillLvl_amount, float vapePerf_amount, float ExhaleScore, float InhaleScore);

    void ResetClouds();
    static void SetBackgroundInteractability(bool interactable);

    void RemapReferences(const pw::CloneMap& map) override;

private:
    VapeState vapeState_ = VapeState::NotVaping;
};
