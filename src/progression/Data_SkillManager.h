#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/runtime/DataAsset.h"
#include "progression/Data_Skill.h"

// The player's progression for the whole run: skills, level, XP, skill points and the XP boost.
class Data_SkillManager final : public pw::DataAsset {
public:
    // Run-only: cleared before the asset is stored, so every run loads the skills anew.
    bool spawned = false;
    std::map<std::string, std::shared_ptr<Data_Skill>, std::less<>> allSkills;
    int player_SkillPoints = 0;
    int player_Level = 1;
    // A running total, not the XP within the current level.
    int player_XP = 0;
    float levelXPConstant = 2.0f;
    int minXp = 0;
    // Percent of the boost the player owns (pending or running); decides whether another may be bought.
    int xpBoost = 0;
    // Percent of the boost that GiveXP applies right now.
    int active_xpBoost = 0;

    void Read(const pw::ContentReader& reader) override;
    void OnEnable() override;
    void OnBeforeSerialize() override;

    // Resets the player's progression, so a saved game must be applied after it.
    void LoadResources_allSkills();
    std::shared_ptr<Data_Skill> GetSkillFromType(std::string_view key) const;

    void Skill_LevelUp(std::string_view key);
    void Skill_LevelDown(std::string_view key);
    void Skill_ResetLevel(std::string_view key);

    int GetXPFromLevel(int level) const;
    int GetLevelFromXP(int xp) const;

    // The highest level that an XP total can reach on the curve (at least 1); a save never restores
    // one above it.
    int MaxLevel() const;

    void GiveXP(int amount);
    // XP and skill points added without a level check; a total at the largest int stays there.
    void AddXP(int amount);
    void AddSkillPoints(int amount);
    void GiveXPForLvl(int level);
    void CheckForLevelUP();
    void PlayerLevelUp();
    void ResetPlayerLevelInfo();

    void ActivateXPBoost();
    void ResetXPBoost();

    void Test_LogXPNeededForLevels(int min, int max) const;

private:
    Data_Skill& SkillAt(std::string_view key) const;
};
