/*
 * Saves a skill's level and type, and on restoring writes the level straight into the entry of the
 * live skill table, which it also returns.
 */
#include "persistence/Saveable_Skill_v1.h"

#include <algorithm>

#include "platform/runtime/Debug.h"
#include "progression/Data_Skill.h"
#include "progression/Data_SkillManager.h"

Saveable_Skill_v1 Saveable_Skill_v1::From(const Data_Skill& original) {
    return {original.level, std::string(Data_Skill::SkillTypeName(original.type)), static_cast<std::int32_t>(original.type)};
}

std::shared_ptr<Data_Skill> Saveable_Skill_v1::GenerateOriginal(const Data_SkillManager& skillData) const {
    // The name finds the skill; typeIndex serves only the error message.
    const auto it = skillData.allSkills.find(typeString.value_or(""));
    if (it == skillData.allSkills.end() || !it->second) {
        pw::Debug::LogError("Couldn't load skill: " + std::to_string(typeIndex) + " = " + typeString.value_or(""));
        return nullptr;
    }
    Data_Skill& skill = *it->second;
    // For a range of 0 to 5, a saved 9 gives 5 and a saved -3 gives 0.
    skill.level = std::max(skill.min_level, std::min(level, skill.max_level));
    return it->second;
}
