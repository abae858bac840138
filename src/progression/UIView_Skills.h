#pragma once

#include <memory>
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

namespace pw {
class GameObject;
class Slider;
class Text;
}
class Data_SkillManager;
class RepUI;
class SkillSlot;
class UIBlink;

// The skill screen: unspent points (blinking while there are any), the XP bar, the boost badge and
// one slot per skill to spend points on.
class UIView_Skills final : public pw::ComponentOf<UIView_Skills> {
public:
    std::shared_ptr<Data_SkillManager> skillData;
    pw::Ref<RepUI> LevelDisplay;
    std::vector<pw::Ref<SkillSlot>> SkillSlots;
    pw::Ref<UIBlink> SkillpointNotification;
    pw::Ref<pw::Slider> XpBar;
    pw::Ref<pw::Text> SkillPointsTxt;
    pw::Ref<pw::GameObject> XPBoostObj;
    pw::Ref<pw::Text> XPBoostText;

    // The skills must be loaded before any slot shows one.
    void Awake() override;

    void OpenWindow();
    void CloseWindow();

    void Refresh_SkillPoints();
    void Refresh_SkillPointNotif();
    void Refresh_XPDisplay();
    void Refresh_XPBoost();
    void Refresh_SkillSlots();
    void Refresh_XPBar();
    // Every skill's "+" looks usable only while there is a point to spend and room to grow.
    void Refresh_LevelUpButtons();

    void Pressed_LevelUpSkill(SkillSlot& slot);

    void RemapReferences(const pw::CloneMap& map) override;
};
