#pragma once

#include <memory>

#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

namespace pw {
class GameObject;
class Text;
}
class C_UIWindow;
class Data_SkillManager;
class SkillSlot;

// The older skill screen controller, still the one that opens the level-up window a previous screen
// asked for through the preference "OpenLevelUpWindow".
class UI_SkillManager final : public pw::ComponentOf<UI_SkillManager> {
public:
    static constexpr const char* kOpenLevelUpWindowKey = "OpenLevelUpWindow";

    std::shared_ptr<Data_SkillManager> skillData;
    pw::Ref<pw::GameObject> Skills_UIWindow;
    pw::Ref<pw::Text> SkillPointsTxt;
    pw::Ref<C_UIWindow> Window_LevelUp;

    void Awake() override;

    void Refresh_SkillPoints();
    void CheckIfLeveledUp();
    void Pressed_LevelUpSkill(SkillSlot& slot);

    void RemapReferences(const pw::CloneMap& map) override;
};
