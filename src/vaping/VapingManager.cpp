/*
 * Turns skill levels, vape performance and turn scores into particle settings.
 * Player_ApplyValuesToSmoke gathers the player's inputs, and ApplyValuesToSmoke runs them through
 * the three GenerateValue functions, which scale a Base value by factors between 0 and 1.
 * Starting, stopping and clearing a cloud are separate calls that apply no values, so the settings
 * have to be made before the start to shape the whole cloud.
 */
#include "vaping/VapingManager.h"

#include <algorithm>
#include <cmath>

#include "core/Data_InventoryManager.h"
#include "core/ErrorManager.h"
#include "modes/BackgroundObject.h"
#include "platform/gfx/ParticleSystem.h"
#include "vaping/ExhaleManager.h"
#include "vaping/ExhaleDirectionManager.h"
#include "vaping/InhaleManager.h"
#include "vaping/SelectedVape.h"
#include "vaping/SkillLevel.h"

pw::Ref<VapingManager> VapingManager::instance;

namespace {

// What the vape and one skill give a cloud value before the turn's scores weigh in: 0.08 per
// performance point, 2 per skill level above the first.
float Base(int level, float performance) {
    // Level 3 with performance 50 gives 4 + 4 = 8.
    return (performance / 10.0f) * 0.8f + (static_cast<float>(level - 1) * 10.0f) * 0.2f;
}

// Keeps the factor within 0 and 1, so a score can weaken a base value but never raise it or flip
// its sign.
float Factor(float ratio) { return std::min(std::fabs(ratio), 1.0f); }

// Full at an exhale score of 100, half at 275 and 0 at 450.
float SpeedFactor(float exhale) { return Factor((450.0f - exhale) / 350.0f); }
// Full at 50, half at 300 and 0 at 550.
float DispersionFactor(float exhale) { return Factor((550.0f - exhale) / 500.0f); }
// Runs the other way: a third at 0, half at 100 and full from 400, so a higher score trades speed
// and dispersion for amount.
float AmountFactor(float exhale) { return Factor((exhale + 200.0f) / 600.0f); }
float InhaleFactor(float inhale) { return Factor(inhale / 74.0f); }

} // namespace

void VapingManager::Awake() { instance = pw::Ref<VapingManager>(this); }

void VapingManager::Player_StartSmoking() {
    // canSmoke gates only the player's start; Player_StopSmoking works without it.
    if (canSmoke) StartSmoking(PlayerVapeSmoke.Get());
}

void VapingManager::StartSmoking(pw::ParticleSystem* smoke) {
    if (ErrorManager::NotNull(smoke, "smoke")) smoke->Play();
}

void VapingManager::Player_StopSmoking() { StopSmoking(PlayerVapeSmoke.Get()); }

void VapingManager::StopSmoking(pw::ParticleSystem* smoke) {
    if (ErrorManager::NotNull(smoke, "smoke")) smoke->Stop();
}

void VapingManager::Player_ApplyValuesToSmoke() {
    if (!ErrorManager::NotNull(S_Exhale, "S_Exhale") || !ErrorManager::NotNull(S_Inhale, "S_Inhale")) return;
    const int disp = SkillLevel::Of(SkillData.get(), "dispersion", "VapingManager");
    const int speed = SkillLevel::Of(SkillData.get(), "speed", "VapingManager");
    // The amount uses the same "capacity" skill as the lungs, so one skill raises both.
    const int amount = SkillLevel::Of(SkillData.get(), "capacity", "VapingManager");
    const Data_Vape& vape = SelectedVape::Of(itemData.get(), "VapingManager");
    const float perfDisp = vape.GetPerf_Dispers();
    const float perfSpeed = vape.GetPerf_Speed();
    const float perfAmount = vape.GetPerf_Amount();
    // Levels and performances go in the order dispersion, speed, amount. They share their types,
    // so a swap would still compile.
    ApplyValuesToSmoke(PlayerVapeSmoke.Get(), disp, speed, amount, perfDisp, perfSpeed, perfAmount, S_Exhale->GetScore(),
                       S_Inhale->GetScore());
}

void VapingManager::ApplyValuesToSmoke(pw::ParticleSystem* smoke, int skillLvl_disp, int skillLvl_speed, int skillLvl_amount,
                                       float vapePerf_disp, float vapePerf_speed, float vapePerf_amount, float ExhaleScore,
                                       float InhaleScore) {
    if (!ErrorManager::NotNull(smoke, "smoke")) return;
    const float cloudSpeed = GenerateValue_CloudSpeed(skillLvl_speed, vapePerf_speed, ExhaleScore);
    const float cloudDispers = GenerateValue_CloudDispers(skillLvl_disp, vapePerf_disp, ExhaleScore, InhaleScore);
    const float cloudAmount = GenerateValue_CloudAmount(skillLvl_amount, vapePerf_amount, ExhaleScore, InhaleScore);
    // The added 2 keeps the divisor below away from 0 when cloudSpeed is 0. Then S is 2, the
    // divisor 2 × 200 / 520 = 0.77, and a cloudDispers of 10 lives about 13 + 4 = 17 seconds. A
    // faster cloud gets a shorter life.
    const float startSpeed = cloudSpeed * 0.08f + 2.0f;
    smoke->startSpeed = startSpeed;
    // 0.3807692 is 99/260 in single precision: the divisor is S × (S + 198) / 520.
    smoke->startLifetime = cloudDispers / (startSpeed * (startSpeed / 520.0f + 0.3807692f)) + 4.0f;
    smoke->startSize = cloudAmount * 0.8f + 2.0f;
    smoke->rateOverTime = cloudAmount * 38.5f + 15.0f;
    // Black, with only the alpha varying: 30 of 255 at amount 0, and fully opaque from amount 10,
    // where 225 + 30 reaches the cap.
    smoke->startColor = {0.0f, 0.0f, 0.0f, std::min(cloudAmount * 22.5f + 30.0f, 255.0f) / 255.0f};
}

float VapingManager::GenerateValue_CloudSpeed(int skillLvl_speed, float vapePerf_speed, float ExhaleScore) {
    // The inhale score has no part in the speed, unlike in the two values below.
    return Base(skillLvl_speed, vapePerf_speed) * SpeedFactor(ExhaleScore);
}

float VapingManager::GenerateValue_CloudDispers(int skillLvl_disp, float vapePerf_disp, float ExhaleScore, float InhaleScore) {
    return Base(skillLvl_disp, vapePerf_disp) * DispersionFactor(ExhaleScore) * InhaleFactor(InhaleScore);
}

float VapingManager::GenerateValue_CloudAmount(int skillLvl_amount, float vapePerf_amount, float ExhaleScore, float InhaleScore) {
    return Base(skillLvl_amount, vapePerf_amount) * AmountFactor(ExhaleScore) * InhaleFactor(InhaleScore);
}

void VapingManager::ResetClouds() {
    if (ErrorManager::NotNull(PlayerVapeSmoke, "PlayerVapeSmoke")) PlayerVapeSmoke->Clear();
}

void VapingManager::SetBackgroundInteractability(bool interactable) { BackgroundObject::interactable = interactable; }

void VapingManager::RemapReferences(const pw::CloneMap& map) {
    map.Remap(S_Inhale);
    map.Remap(S_ExhaleDirection);
    map.Remap(S_Exhale);
    map.Remap(PlayerVapeSmoke);
}
