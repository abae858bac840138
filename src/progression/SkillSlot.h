#pragma once

#include <memory>

#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

namespace pw {
class Button;
class Image;
class Text;
}
class Data_Skill;

// One skill on the skill screen: its picture for the current level, its name, its level and the
// button that spends a point on it.
class SkillSlot final : public pw::ComponentOf<SkillSlot> {
public:
    std::shared_ptr<Data_Skill> skill;
    pw::Ref<pw::Image> skill_logo;
    pw::Ref<pw::Text> skill_name;
    pw::Ref<pw::Text> sill_level;
    pw::Ref<pw::Button> button_levelUp;

    void Start() override;
    void Refresh();
    // The button looks usable only while a point would raise the skill.
    void RefreshLevelUp(int skillPoints);

    void RemapReferences(const pw::CloneMap& map) override;
};
