/*
 * Shows one skill in whichever widgets are linked. Refresh leaves the level-up button alone,
 * because that also depends on the point count the caller hands to RefreshLevelUp.
 */
#include "progression/SkillSlot.h"

#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progression/Data_Skill.h"

void SkillSlot::Start() { Refresh(); }

void SkillSlot::Refresh() {
    if (!skill) return;
    if (pw::Image* logo = skill_logo.Get()) logo->sprite = skill->GetSprite();
    if (pw::Text* name = skill_name.Get()) name->text = skill->name;
    if (pw::Text* level = sill_level.Get()) level->text = std::to_string(skill->level);
}

void SkillSlot::RefreshLevelUp(int skillPoints) {
    // Mirrors the two checks in Skill_LevelUp; a slot without a skill gets a disabled button.
    if (pw::Button* button = button_levelUp.Get()) button->interactable = skill && skillPoints > 0 && skill->level < skill->max_level;
}

void SkillSlot::RemapReferences(const pw::CloneMap& map) {
    map.Remap(skill_logo);
    map.Remap(skill_name);
    map.Remap(sill_level);
    map.Remap(button_levelUp);
}
