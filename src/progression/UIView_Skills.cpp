/*
 * Runs the skill screen: Awake loads the skills, the Refresh methods redraw their parts from the
 * shared skillData, and a press spends a point and redraws what it changed. Unset data or widgets
 * are skipped. Refresh_SkillPoints carries the badge and the buttons along, since both depend on
 * the point count.
 */
#include "progression/UIView_Skills.h"

#include <string>

#include "guidance/UIBlink.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "progression/Data_Skill.h"
#include "progression/Data_SkillManager.h"
#include "progression/RepUI.h"
#include "progression/SkillSlot.h"

void UIView_Skills::Awake() {
    if (!skillData) return;
    skillData->LoadResources_allSkills();
    Refresh_SkillPointNotif();
}

void UIView_Skills::OpenWindow() { Refresh_SkillPoints(); }

void UIView_Skills::CloseWindow() {}

void UIView_Skills::Refresh_SkillPoints() {
    if (!skillData) return;
    if (pw::Text* label = SkillPointsTxt.Get()) label->text = std::to_string(skillData->player_SkillPoints);
    Refresh_SkillPointNotif();
    Refresh_LevelUpButtons();
}

void UIView_Skills::Refresh_SkillPointNotif() {
    UIBlink* blink = SkillpointNotification.Get();
    if (!skillData || !blink) return;
    // A level-up refreshes the points while the page is hidden, and a hidden badge cannot run its
    // blink; opening the page refreshes the badge again, so the blink starts once it can be seen.
    if (skillData->player_SkillPoints > 0 && blink->IsActiveAndEnabled()) blink->StartHighlight();
    else blink->StopHighlight();
}

// Goes through RepUI, so the boost's countdown and badge are rechecked as well.
void UIView_Skills::Refresh_XPDisplay() {
    if (RepUI* display = LevelDisplay.Get()) display->RefreshRepLevel();
}

void UIView_Skills::Refresh_XPBoost() {
    if (skillData) RepUI::ShowXPBoost(XPBoostObj.Get(), XPBoostText.Get(), *skillData);
}

void UIView_Skills::Refresh_SkillSlots() {
    for (const pw::Ref<SkillSlot>& slot : SkillSlots) {
        if (SkillSlot* s = slot.Get()) s->Refresh();
    }
    // Whether a button is usable depends on the skill's level too, so the buttons follow the
    // slots.
    Refresh_LevelUpButtons();
}

void UIView_Skills::Refresh_LevelUpButtons() {
    if (!skillData) return;
    for (const pw::Ref<SkillSlot>& slot : SkillSlots) {
        if (SkillSlot* s = slot.Get()) s->RefreshLevelUp(skillData->player_SkillPoints);
    }
}

void UIView_Skills::Refresh_XPBar() {
    if (pw::Slider* bar = XpBar.Get(); bar && skillData) RepUI::ShowXPRange(*bar, *skillData);
}

void UIView_Skills::Pressed_LevelUpSkill(SkillSlot& slot) {
    if (!skillData || !slot.skill) return;
    skillData->Skill_LevelUp(Data_Skill::SkillTypeName(slot.skill->type));
    // Updates the buttons of all slots, because spending the last point must disable the others
    // too. After a refused level-up it simply redraws the same values.
    Refresh_SkillPoints();
    slot.Refresh();
}

void UIView_Skills::RemapReferences(const pw::CloneMap& map) {
    map.Remap(LevelDisplay);
    // Taken by reference, so that the list's own entries are remapped and not copies.
    for (pw::Ref<SkillSlot>& slot : SkillSlots) map.Remap(slot);
    map.Remap(SkillpointNotification);
    map.Remap(XpBar);
    map.Remap(SkillPointsTxt);
    map.Remap(XPBoostObj);
    map.Remap(XPBoostText);
}
