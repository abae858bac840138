/*
 * Loads the skills, shows and spends skill points, and opens the level-up window when a stored
 * preference asks for it. The progression itself lives in skillData, shared with whoever else
 * holds it.
 */
#include "progression/UI_SkillManager.h"

#include <string>

#include "home/C_UIWindow.h"
#include "platform/runtime/GameObject.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Text.h"
#include "progression/Data_Skill.h"
#include "progression/Data_SkillManager.h"
#include "progression/SkillSlot.h"

void UI_SkillManager::Awake() {
    // Does nothing beyond logging if the skills were already loaded.
    if (skillData) skillData->LoadResources_allSkills();
}

void UI_SkillManager::Refresh_SkillPoints() {
    if (!skillData) return;
    if (pw::Text* label = SkillPointsTxt.Get()) label->text = std::to_string(skillData->player_SkillPoints);
}

void UI_SkillManager::CheckIfLeveledUp() {
    if (pw::PlayerPrefs::GetInt(kOpenLevelUpWindowKey, 0) == 0) return;
    if (C_UIWindow* window = Window_LevelUp.Get()) window->OpenWindow();
    // Clearing the request makes it count once; otherwise the next check would open the window
    // again.
    pw::PlayerPrefs::SetInt(kOpenLevelUpWindowKey, 0);
}

void UI_SkillManager::Pressed_LevelUpSkill(SkillSlot& slot) {
    if (!skillData || !slot.skill) return;
    skillData->Skill_LevelUp(Data_Skill::SkillTypeName(slot.skill->type));
    Refresh_SkillPoints();
    slot.Refresh();
}

void UI_SkillManager::RemapReferences(const pw::CloneMap& map) {
    map.Remap(Skills_UIWindow);
    map.Remap(SkillPointsTxt);
    map.Remap(Window_LevelUp);
}
