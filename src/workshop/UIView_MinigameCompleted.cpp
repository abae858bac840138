/*
 * Presents a finished minigame's result, unlocks its achievements and passes the XP to the skill
 * data. DisplayInfo records the item type, which Close later reads to decide whether to leave the
 * scene.
 */
#include "workshop/UIView_MinigameCompleted.h"

#include <string>

#include "core/BasicSceneManager.h"
#include "platform/services/GameServices.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "progression/Data_SkillManager.h"

namespace {

// A score at or above this earns the minigame's "Amazing" achievement.
constexpr float kAmazingScore = 95.0f;

// The bar gets the exact value while the number drops its fraction: 79.9 is written as 79.
void SetBar(const pw::Ref<pw::Slider>& bar, const pw::Ref<pw::Text>& number, float value) {
    if (pw::Slider* slider = bar.Get()) slider->SetValue(value);
    if (pw::Text* text = number.Get()) text->text = std::to_string(static_cast<int>(value));
}

} // namespace

void UIView_MinigameCompleted::DisplayInfo(const std::shared_ptr<Item>&, ItemType type, float score, float xp, float perf) {
    displayedType = type;
    // Truncated once, so the XP shown and the XP awarded are the same whole number.
    const int wholeXP = static_cast<int>(xp);
    if (type == ItemType::coil || type == ItemType::cotton) {
        SetBar(progress_score, text_score, score);
        SetBar(progress_xp, text_xp, static_cast<float>(wholeXP));
        SetBar(progress_quality, text_quality, perf);
        const bool coil = type == ItemType::coil;
        pw::GameServices::Unlock(coil ? "First Coil" : "First Cotton");
        if (score >= kAmazingScore) pw::GameServices::Unlock(coil ? "Amazing Coil" : "Amazing Cotton");
    }
    if (data_Skill) data_Skill->GiveXP(wholeXP);
}

// Loads scene 0 only after a cotton result; for another type this does nothing.
void UIView_MinigameCompleted::Close() {
    if (displayedType != ItemType::cotton) return;
    if (BasicSceneManager* scenes = basicSceneManager.Get()) scenes->A_LoadScene(0);
}

void UIView_MinigameCompleted::RemapReferences(const pw::CloneMap& map) {
    map.Remap(progress_quality);
    map.Remap(progress_score);
    map.Remap(progress_xp);
    map.Remap(text_quality);
    map.Remap(text_score);
    map.Remap(text_xp);
    map.Remap(basicSceneManager);
}
