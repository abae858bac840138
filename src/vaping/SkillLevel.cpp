/*
 * Reads a skill's level by key and derives the lung capacity from it.
 */
#include "vaping/SkillLevel.h"

#include <string>

#include "platform/runtime/DataError.h"
#include "progression/Data_SkillManager.h"

int SkillLevel::Of(const Data_SkillManager* skills, std::string_view key, std::string_view who) {
    if (!skills) throw pw::DataError(std::string(who) + ": SkillData is not set");
    const auto skill = skills->GetSkillFromType(key);
    if (!skill) throw pw::DataError(std::string(who) + ": no skill with key '" + std::string(key) + "'");
    return skill->level;
}

int SkillLevel::LungCapacity(const Data_SkillManager* skills, std::string_view who) {
    // Level 1 gives 20 and level 10 gives 74, the score at which VapingManager's InhaleFactor
    // reaches 1.
    return Of(skills, "capacity", who) * 6 + 14;
}
