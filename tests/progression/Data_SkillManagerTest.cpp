/*
 * Checks how the skill manager turns XP into levels, spends skill points and warms up its skills
 * from content files. The curve tests need only a default manager, and the fixture tests add one
 * hand-made skill. The warm-up tests write JSON assets to a TempContent and load the manager
 * through Resources. Effects are read from three places: the manager's public fields, the events
 * sent on UIEventBus and the captured log lines. The event record is shared by the whole process,
 * so the fixture clears it around each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/DataError.h"
#include "platform/runtime/Debug.h"
#include "platform/runtime/Resources.h"
#include "platform/runtime/UIEventBus.h"
#include "progression/Data_SkillManager.h"
#include "progression/TempContent.h"

namespace {

using Events = std::vector<std::string>;

// Holds a default manager with a single skill, "speed", at level 1 of 1 to 3. The map and the
// speed member share one object, so a test can set the level directly and see what the manager did
// to it. No assets are loaded.
class SkillManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        pw::UIEventBus::ClearSent();
        speed = std::make_shared<Data_Skill>();
        speed->type = Data_Skill::SkillType::speed;
        speed->min_level = 1;
        speed->max_level = 3;
        speed->level = 1;
        manager.allSkills["speed"] = speed;
    }
    void TearDown() override { pw::UIEventBus::ClearSent(); }

    Data_SkillManager manager;
    std::shared_ptr<Data_Skill> speed;
};

} // namespace

TEST(Data_SkillManagerCurve, WorkedValuesWithTheDefaultConstant) {
    const Data_SkillManager manager;
    ASSERT_FLOAT_EQ(manager.levelXPConstant, 2.0f);
    // The values fit (level / 2)^2 with the fraction dropped: level 3 gives 2.25, so 2 XP, and
    // level 10 gives 25.
    const std::pair<int, int> xpAtLevel[] = {{1, 0}, {2, 1}, {3, 2}, {4, 4}, {10, 25}, {0, 0}};
    for (const auto& [level, xp] : xpAtLevel) EXPECT_EQ(manager.GetXPFromLevel(level), xp) << "level " << level;
    // -1 has no level; it must not turn into an undefined conversion.
    const std::pair<int, int> levelAtXp[] = {{0, 0}, {1, 2}, {2, 2}, {3, 3}, {4, 4}, {25, 10}, {-1, 0}};
    // The way back fits 2 * sqrt(xp), again cut to a whole number: 2 XP gives 2.83, so level 2,
    // and 3 XP gives 3.46, so level 3.
    for (const auto& [xp, level] : levelAtXp) EXPECT_EQ(manager.GetLevelFromXP(xp), level) << "xp " << xp;
}

// Both directions drop fractions: level 3 costs 2 XP, but 2 XP reads back as level 2. Code that
// grants XP for a level has to allow for this.
TEST(Data_SkillManagerCurve, TheTwoDirectionsAreNotExactInverses) {
    const Data_SkillManager manager;
    EXPECT_EQ(manager.GetLevelFromXP(manager.GetXPFromLevel(3)), 2);
}

TEST_F(SkillManagerTest, GiveXPForLvlPassesTheThresholdButClimbsOneLevel) {
    // The threshold of level 3 is 2 XP, which still reads as level 2, so the total becomes 3. A
    // single check raises the level by one at most, from 1 to 2; the next check does the rest.
    manager.GiveXPForLvl(3);
    EXPECT_EQ(manager.player_XP, 3);
    EXPECT_EQ(manager.player_Level, 2);
    // The reward window asks again when it closes.
    manager.CheckForLevelUP();
    EXPECT_EQ(manager.player_Level, 3);
}

TEST_F(SkillManagerTest, GiveXPForLvlNeverTakesXPAway) {
    // 10 XP is already above the 3 that level 3 asks for, so the total stays and no event goes
    // out.
    manager.player_XP = 10;
    manager.player_Level = 6;
    manager.GiveXPForLvl(3);
    EXPECT_EQ(manager.player_XP, 10);
    EXPECT_TRUE(pw::UIEventBus::Sent().empty());
}

TEST_F(SkillManagerTest, ALargeAwardRaisesOneLevelAndAnnouncesItOnceInOrder) {
    pw::LogCapture log;
    manager.GiveXP(4);  // enough for level 4, three above
    EXPECT_EQ(manager.player_XP, 4);
    EXPECT_EQ(manager.player_Level, 2);
    // Order matters here: the reward window and the level-up call come before the two refreshes.
    // Although 4 XP is enough for level 4, each event appears just once.
    EXPECT_EQ(pw::UIEventBus::Sent(), (Events{"GoTo_Reward", "Call_LevelUp", "Refresh_Level", "Refresh_XP"}));
    EXPECT_EQ(log.Count("LeveledUp"), 1);
}

TEST_F(SkillManagerTest, AnAwardBelowTheNextLevelOnlyRefreshesXP) {
    manager.player_Level = 2;
    manager.player_XP = 1;
    manager.GiveXP(1);  // 2 XP still reach only level 2
    EXPECT_EQ(manager.player_Level, 2);
    EXPECT_EQ(pw::UIEventBus::Sent(), (Events{"Refresh_XP"}));
}

TEST_F(SkillManagerTest, OnlyWholeHundredsOfTheActiveBoostCount) {
    // The award is multiplied by 1 + boost / 100 in whole numbers: 150 gives 40 * 2 = 80, the same
    // as 100, and 50 adds nothing.
    const std::pair<int, int> addedForBoost[] = {{0, 40}, {50, 40}, {100, 80}, {150, 80}, {200, 120}, {250, 120}};
    for (const auto& [boost, added] : addedForBoost) {
        manager.player_XP = 0;
        // Level 100 is far above what these totals reach, since 120 XP is only level 21, so no
        // level-up mixes into the result.
        manager.player_Level = 100;
        manager.active_xpBoost = boost;
        manager.GiveXP(40);
        EXPECT_EQ(manager.player_XP, added) << "boost " << boost;
    }
}

TEST_F(SkillManagerTest, AnOwnedBoostAppliesOnlyOnceActivated) {
    manager.player_Level = 100;
    manager.xpBoost = 100;
    manager.GiveXP(10);
    EXPECT_EQ(manager.player_XP, 10);
    manager.ActivateXPBoost();
    EXPECT_EQ(manager.active_xpBoost, 100);
    // With 100 active the award doubles: 10 + 10 * 2 = 30.
    manager.GiveXP(10);
    EXPECT_EQ(manager.player_XP, 30);
    manager.ResetXPBoost();
    EXPECT_EQ(manager.xpBoost, 0);
    EXPECT_EQ(manager.active_xpBoost, 0);
}

TEST_F(SkillManagerTest, SkillLevelUpSpendsAPointWithinTheMaximum) {
    pw::LogCapture log;
    manager.Skill_LevelUp("speed");
    EXPECT_EQ(speed->level, 1);
    EXPECT_TRUE(log.Contains("Not enough skill points to level up"));

    // Two of the three points take the skill from 1 to 3. The point left over shows that the third
    // call is refused for the maximum and not for lack of points.
    manager.player_SkillPoints = 3;
    manager.Skill_LevelUp("speed");
    manager.Skill_LevelUp("speed");
    EXPECT_EQ(speed->level, 3);
    EXPECT_EQ(manager.player_SkillPoints, 1);

    log.Clear();
    manager.Skill_LevelUp("speed");
    EXPECT_EQ(speed->level, 3);
    EXPECT_EQ(manager.player_SkillPoints, 1);
    EXPECT_TRUE(log.Contains("Can't level up anymore because level is already maxed out"));
}

TEST_F(SkillManagerTest, SkillLevelDownRefundsAPointAboveTheMinimum) {
    pw::LogCapture log;
    manager.Skill_LevelDown("speed");
    EXPECT_EQ(speed->level, 1);
    EXPECT_EQ(manager.player_SkillPoints, 0);
    EXPECT_TRUE(log.Contains("Can't level down anymore because level is already at minimum"));

    // One step down from 3 gives exactly one point back; the refused call above gave none.
    speed->level = 3;
    manager.Skill_LevelDown("speed");
    EXPECT_EQ(speed->level, 2);
    EXPECT_EQ(manager.player_SkillPoints, 1);
}

// The level drops by two here, yet no point comes back, unlike two calls of Skill_LevelDown.
TEST_F(SkillManagerTest, SkillResetLevelRefundsNothing) {
    speed->level = 3;
    manager.Skill_ResetLevel("speed");
    EXPECT_EQ(speed->level, 1);
    EXPECT_EQ(manager.player_SkillPoints, 0);
}

TEST_F(SkillManagerTest, AMissingSkillKeyIsReportedOrStopsTheOperation) {
    pw::LogCapture log;
    EXPECT_EQ(manager.GetSkillFromType("stamina"), nullptr);
    EXPECT_TRUE(log.ContainsError("Skill that you are looking for doesn't exist"));
    EXPECT_EQ(manager.GetSkillFromType("speed"), speed);

    // With a point in hand, Skill_LevelUp cannot stop early for lack of points. The count after
    // the loop proves that none of the three operations spent or refunded one before throwing.
    manager.player_SkillPoints = 1;
    for (auto op : {&Data_SkillManager::Skill_LevelUp, &Data_SkillManager::Skill_LevelDown,
                    &Data_SkillManager::Skill_ResetLevel}) {
        try {
            (manager.*op)("stamina");
            ADD_FAILURE() << "a missing key must stop the operation";
        } catch (const pw::DataError& e) {
            EXPECT_NE(std::string(e.what()).find("'stamina'"), std::string::npos) << e.what();
        }
    }
    EXPECT_EQ(manager.player_SkillPoints, 1);
}

TEST_F(SkillManagerTest, ResetPlayerLevelInfoStartsAgainFromMinXp) {
    manager.minXp = 5;
    manager.player_Level = 7;
    manager.player_XP = 300;
    manager.player_SkillPoints = 4;
    manager.ResetPlayerLevelInfo();
    EXPECT_EQ(manager.player_Level, 1);
    EXPECT_EQ(manager.player_XP, 5);
    EXPECT_EQ(manager.player_SkillPoints, 0);
}

// A line holds the level, the step from the level before, the total in brackets and the level that
// total reads back as. Level 3 shows 1(2) : 2, because 2 - 1 = 1 and 2 XP reads as level 2. A
// reversed range logs nothing.
TEST_F(SkillManagerTest, TheDiagnosticTableListsEachLevelsStep) {
    pw::LogCapture log;
    manager.Test_LogXPNeededForLevels(2, 4);
    ASSERT_EQ(log.Lines().size(), 3u);
    EXPECT_EQ(log.Lines()[0].text, "Level: 2 XP: 1(1) : 2");
    EXPECT_EQ(log.Lines()[1].text, "Level: 3 XP: 1(2) : 2");
    EXPECT_EQ(log.Lines()[2].text, "Level: 4 XP: 2(4) : 4");
    log.Clear();
    manager.Test_LogXPNeededForLevels(4, 2);
    EXPECT_TRUE(log.Lines().empty());
}

namespace {

// The stored level is 9 for every skill, away from any minimum used here, so a warm-up that forgot
// to reset it would show. File names differ from the types, so a map key can only come from the
// type.
void WriteSkill(const TempContent& content, const std::string& file, const std::string& type, int minLevel) {
    content.Write("Skills/" + file, R"({"class": "Data_Skill", "name": ")" + type + R"(", "type": ")" + type +
                                        R"(", "level": 9, "min_level": )" + std::to_string(minLevel) +
                                        R"(, "max_level": 10})");
}

void WriteFourSkills(const TempContent& content) {
    WriteSkill(content, "A", "speed", 1);
    WriteSkill(content, "B", "dispersion", 2);
    WriteSkill(content, "C", "capacity", 1);
    WriteSkill(content, "D", "coilTwisting", 0);
    // Level, XP and points all differ from their reset values, so the warm-up must visibly
    // overwrite them; minXp 7 becomes the starting XP.
    content.Write("Data/SkillManager", R"({"class": "Data_SkillManager", "levelXPConstant": 0.5, "minXp": 7,
        "player_Level": 4, "player_XP": 90, "player_SkillPoints": 2})");
}

} // namespace

TEST(Data_SkillManagerWarmup, LoadsEverySkillAtItsMinimumAndResetsThePlayer) {
    TempContent content;
    WriteFourSkills(content);
    const auto manager = pw::Resources::Load<Data_SkillManager>("Data/SkillManager");
    EXPECT_TRUE(manager->DontUnload());
    // Loading alone keeps the authored level; only the warm-up resets the player.
    EXPECT_EQ(manager->player_Level, 4);

    pw::LogCapture log;
    manager->LoadResources_allSkills();
    ASSERT_EQ(manager->allSkills.size(), 4u);
    EXPECT_EQ(manager->allSkills.at("dispersion")->level, 2);
    EXPECT_EQ(manager->allSkills.at("coilTwisting")->level, 0);
    // The map holds the very object that Resources hands out, not a copy, so a level changed
    // through either is seen by both.
    EXPECT_EQ(manager->allSkills.at("speed"), pw::Resources::Load<Data_Skill>("Skills/A"));
    EXPECT_EQ(manager->player_Level, 1);
    EXPECT_EQ(manager->player_XP, 7);
    EXPECT_EQ(manager->player_SkillPoints, 0);
    EXPECT_TRUE(manager->spawned);
    ASSERT_EQ(log.Lines().size(), 3u);
    EXPECT_EQ(log.Lines()[0].text, "LoadResources_allSkills() spawned = False; allSkills.Count = 0");
    EXPECT_EQ(log.Lines()[1].text, "Loading skills");
    // The closing line still prints spawned = False, so the flag is set only after it.
    EXPECT_EQ(log.Lines()[2].text, "---LoadResources_allSkills() spawned = False; allSkills.Count = 4");
}

TEST(Data_SkillManagerWarmup, ASecondWarmupChangesNothing) {
    TempContent content;
    WriteFourSkills(content);
    const auto manager = pw::Resources::Load<Data_SkillManager>("Data/SkillManager");
    manager->LoadResources_allSkills();
    // These changes stand for progress made during play; a repeated warm-up would wipe them if it
    // ran in full. It logs its first line and stops.
    manager->player_Level = 5;
    manager->allSkills.at("speed")->level = 6;

    pw::LogCapture log;
    manager->LoadResources_allSkills();
    EXPECT_EQ(manager->player_Level, 5);
    EXPECT_EQ(manager->allSkills.at("speed")->level, 6);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].text, "LoadResources_allSkills() spawned = True; allSkills.Count = 4");
}

// The flag marks a finished warm-up of this run, so it must not survive in the stored asset.
// SerializeAll clears it on the live manager too, as the check reads that same object.
TEST(Data_SkillManagerWarmup, StoringTheAssetClearsTheRunFlag) {
    TempContent content;
    WriteFourSkills(content);
    const auto manager = pw::Resources::Load<Data_SkillManager>("Data/SkillManager");
    manager->LoadResources_allSkills();
    pw::Resources::SerializeAll();
    EXPECT_FALSE(manager->spawned);
}

TEST(Data_SkillManagerWarmup, ASkillTypeAuthoredTwiceNamesBothFiles) {
    TempContent content;
    WriteFourSkills(content);
    // Files A and E now both claim "speed". The error has to name both, so that an author can find
    // the pair.
    WriteSkill(content, "E", "speed", 1);
    const auto manager = pw::Resources::Load<Data_SkillManager>("Data/SkillManager");
    try {
        manager->LoadResources_allSkills();
        FAIL() << "a duplicate skill type must stop the warm-up";
    } catch (const pw::DataError& e) {
        const std::string what = e.what();
        EXPECT_NE(what.find("Skills/A"), std::string::npos) << what;
        EXPECT_NE(what.find("Skills/E"), std::string::npos) << what;
    }
    // A failed warm-up must not count as done.
    EXPECT_FALSE(manager->spawned);
}
