#pragma once

#include <memory>

#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

namespace pw {
class Image;
class Text;
}
class Data_Skill;

// One skill on the skill screen: its picture for the current level, its name and its level.
class SkillSlot final : public pw::ComponentOf<SkillSlot> {
public:
    std::shared_ptr<Data_Skill> skill;
    pw::Ref<pw::Image> skill_logo;
    pw::Ref<pw::Text> skill_name;
    pw::Ref<pw::Text> sill_level;

    void Start() override;
    void Refresh();

    void RemapReferences(const pw::CloneMap& map) override;
};
