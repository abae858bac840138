/*
 * Checks a single skill without a manager or loaded assets: the sprite for a level, the reset and
 * the names used as keys.
 */
#include <gtest/gtest.h>

#include "progression/Data_Skill.h"

namespace {

// Three logos serve four levels, and the middle one is empty, so both a gap and a missing entry
// can be tested.
Data_Skill SkillWithLogos() {
    Data_Skill skill;
    skill.min_level = 1;
    skill.max_level = 4;
    skill.skillLogo = {{"Art/s1.svg"}, {""}, {"Art/s3.svg"}};
    skill.defaultSprite = {"Art/default.svg"};
    return skill;
}

} // namespace

// Level n uses entry n - 1: level 1 takes index 0, while 0 and -3 would give negative indexes and
// 4 gives index 3, past the last entry.
TEST(Data_Skill, GetSpriteShowsTheLevelsLogoOrFallsBackToTheDefault) {
    struct Case {
        int level;
        const char* expected;
    };
    const Case cases[] = {
        {0, "Art/default.svg"},  // no logo for level 0
        {-3, "Art/default.svg"},
        {1, "Art/s1.svg"},
        {2, "Art/default.svg"},  // the entry is empty
        {3, "Art/s3.svg"},
        {4, "Art/default.svg"},  // beyond the logo array
    };
    Data_Skill skill = SkillWithLogos();
    for (const Case& c : cases) {
        skill.level = c.level;
        EXPECT_EQ(skill.GetSprite().path, c.expected) << "level " << c.level;
    }
}

TEST(Data_Skill, ResetGoesBackToTheMinimumLevel) {
    Data_Skill skill = SkillWithLogos();
    skill.level = 4;
    skill.Reset();
    EXPECT_EQ(skill.level, 1);
}

// These strings must match the "type" values in the skill assets and the keys used to look skills
// up, so renaming one breaks both.
TEST(Data_Skill, TypeNamesAreTheSkillKeys) {
    EXPECT_EQ(Data_Skill::SkillTypeName(Data_Skill::SkillType::speed), "speed");
    EXPECT_EQ(Data_Skill::SkillTypeName(Data_Skill::SkillType::dispersion), "dispersion");
    EXPECT_EQ(Data_Skill::SkillTypeName(Data_Skill::SkillType::capacity), "capacity");
    EXPECT_EQ(Data_Skill::SkillTypeName(Data_Skill::SkillType::coilTwisting), "coilTwisting");
}
