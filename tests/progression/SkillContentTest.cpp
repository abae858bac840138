#include <gtest/gtest.h>

#include "platform/runtime/Debug.h"
#include "platform/runtime/Resources.h"
#include "progression/Data_SkillManager.h"
#include "progression/TempContent.h"

TEST(SkillContent, EverySkillTypeOnceWithItsLevelsAndPictures) {
    ShippedContent content;
    const auto manager = pw::Resources::Load<Data_SkillManager>("Data/SkillManager");
    pw::LogCapture log;
    manager->LoadResources_allSkills();
    EXPECT_TRUE(log.Errors().empty());

    ASSERT_EQ(pw::Resources::LoadAll<Data_Skill>("Skills").size(), Data_Skill::SkillTypeNames.size());
    for (std::string_view key : Data_Skill::SkillTypeNames) {
        const auto skill = manager->GetSkillFromType(key);
        ASSERT_NE(skill, nullptr) << key;
        EXPECT_FALSE(skill->name.empty()) << key;
        // Cloud formulas count levels above 1, so a skill starts at level 1.
        EXPECT_EQ(skill->min_level, 1) << key;
        EXPECT_GT(skill->max_level, skill->min_level) << key;
        EXPECT_EQ(skill->level, skill->min_level) << key;
        EXPECT_TRUE(skill->defaultSprite.IsSet()) << key;
        ASSERT_EQ(static_cast<int>(skill->skillLogo.size()), skill->max_level) << key;
        for (const auto& logo : skill->skillLogo) EXPECT_TRUE(logo.path.starts_with("Art/Skills/")) << logo.path;
    }
}

TEST(SkillContent, TheLevelCurveIsPacedForHoursNotMinutes) {
    ShippedContent content;
    const auto manager = pw::Resources::Load<Data_SkillManager>("Data/SkillManager");
    // Runs pay tens to hundreds of XP: the first level comes within a run or two, level 10 after
    // many runs, level 30 far later.
    EXPECT_LE(manager->GetXPFromLevel(2), 100);
    EXPECT_GE(manager->GetXPFromLevel(10), 800);
    EXPECT_LE(manager->GetXPFromLevel(10), 3000);
    EXPECT_GE(manager->GetXPFromLevel(30), 8 * manager->GetXPFromLevel(10));
    EXPECT_EQ(manager->GetXPFromLevel(10), 1111);
}
