#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class Data_Skill;
class Data_SkillManager;

class Saveable_Skill_v1 final {
public:
    static Saveable_Skill_v1 From(const Data_Skill& original);

    // The live skill with the saved level, or null (reported) when the skill table lacks it.
    std::shared_ptr<Data_Skill> GenerateOriginal(const Data_SkillManager& skillData) const;

    std::int32_t level = 0;
    std::optional<std::string> typeString;
    std::int32_t typeIndex = 0;

    bool operator==(const Saveable_Skill_v1&) const = default;
};
