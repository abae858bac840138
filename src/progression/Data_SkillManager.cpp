/*
 * Keeps the player's level, XP, skill points and boost, and trades points for skill levels. Awards
 * go from GiveXP through the saturating AddXP to CheckForLevelUP, which holds the XP curve against
 * player_Level and announces a new level on the event bus. Skills are found by the name of their
 * type, so LoadResources_allSkills must fill the map before one can be changed.
 */
#include "progression/Data_SkillManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/runtime/ContentReader.h"
#include "platform/runtime/DataError.h"
#include "platform/runtime/Debug.h"
#include "platform/runtime/Resources.h"
#include "platform/runtime/Saturating.h"
#include "platform/runtime/UIEventBus.h"

PW_REGISTER_ASSET(Data_SkillManager);

namespace {

const char* TrueFalse(bool value) { return value ? "True" : "False"; }

} // namespace

void Data_SkillManager::Read(const pw::ContentReader& reader) {
    reader.Read("player_SkillPoints", player_SkillPoints);
    reader.Read("player_Level", player_Level);
    reader.Read("player_XP", player_XP);
    reader.Read("levelXPConstant", levelXPConstant);
    reader.Read("minXp", minXp);
    reader.Read("xpBoost", xpBoost);
    reader.Read("active_xpBoost", active_xpBoost);
}

void Data_SkillManager::OnEnable() { SetDontUnload(true); }

void Data_SkillManager::OnBeforeSerialize() { spawned = false; }

void Data_SkillManager::LoadResources_allSkills() {
    pw::Debug::Log(std::string("LoadResources_allSkills() spawned = ") + TrueFalse(spawned) +
                   "; allSkills.Count = " + std::to_string(allSkills.size()));
    // Both skill screens call this from Awake. The flag keeps a later call from wiping the levels,
    // points and XP gathered since the first.
    if (spawned) return;

    pw::Debug::Log("Loading skills");
    allSkills.clear();
    for (const auto& skill : pw::Resources::LoadAll<Data_Skill>("Skills")) {
        skill->level = skill->min_level;
        const std::string key(Data_Skill::SkillTypeName(skill->type));
        // On a duplicate type emplace keeps the first skill and points `it` at it, so the error
        // can name both assets. The throw leaves spawned false, and the next call starts again
        // from an empty map.
        const auto [it, added] = allSkills.emplace(key, skill);
        if (!added) {
            throw pw::DataError("Skills: skill type '" + key + "' of " + skill->AssetPath() + " is already used by " +
                                it->second->AssetPath());
        }
    }

    // These replace the level and points that Read took from the asset; XP starts at minXp.
    player_Level = 1;
    player_SkillPoints = 0;
    player_XP = minXp;

    pw::Debug::Log(std::string("---LoadResources_allSkills() spawned = ") + TrueFalse(spawned) +
                   "; allSkills.Count = " + std::to_string(allSkills.size()));
    spawned = true;
}

// Logs and returns null for an unknown key, where SkillAt throws.
std::shared_ptr<Data_Skill> Data_SkillManager::GetSkillFromType(std::string_view key) const {
    const auto it = allSkills.find(key);
    if (it == allSkills.end()) {
        pw::Debug::LogError("Skill that you are looking for doesn't exist");
        return nullptr;
    }
    return it->second;
}

Data_Skill& Data_SkillManager::SkillAt(std::string_view key) const {
    const auto it = allSkills.find(key);
    if (it == allSkills.end() || !it->second) throw pw::DataError("Data_SkillManager: no skill with key '" + std::string(key) + "'");
    return *it->second;
}

// The key is resolved first, so an unknown one throws even when there are no points. Both refusals
// return before anything changes, so a point is taken exactly when a level is gained.
void Data_SkillManager::Skill_LevelUp(std::string_view key) {
    Data_Skill& skill = SkillAt(key);
    if (player_SkillPoints <= 0) {
        pw::Debug::Log("Not enough skill points to level up");
        return;
    }
    if (skill.level >= skill.max_level) {
        pw::Debug::Log("Can't level up anymore because level is already maxed out");
        return;
    }
    skill.level += 1;
    player_SkillPoints -= 1;
}

void Data_SkillManager::Skill_LevelDown(std::string_view key) {
    Data_Skill& skill = SkillAt(key);
    if (skill.min_level >= skill.level) {
        pw::Debug::Log("Can't level down anymore because level is already at minimum");
        return;
    }
    skill.level -= 1;
    // The refund saturates, so it cannot overflow a full point total.
    AddSkillPoints(1);
}

// Goes straight to the minimum level and refunds no points, unlike Skill_LevelDown.
void Data_SkillManager::Skill_ResetLevel(std::string_view key) { SkillAt(key).Reset(); }

// The threshold grows with the square of the level. With a constant of 2, level 4 needs (4 / 2)^2
// = 4 XP and level 5 needs 6.25, cut to 6.
int Data_SkillManager::GetXPFromLevel(int level) const {
    const float t = static_cast<float>(level) / levelXPConstant;
    return pw::Saturating::Truncate(t * t);
}

// The square root undoes the curve, but both directions cut fractions. With a constant of 2, 6 XP
// gives 4.89 and so level 4, although level 5's threshold reads 6; 7 XP gives 5.29 and level 5.
int Data_SkillManager::GetLevelFromXP(int xp) const {
    return pw::Saturating::Truncate(levelXPConstant * std::sqrt(static_cast<float>(xp)));
}

void Data_SkillManager::GiveXP(int amount) {
    AddXP(amount);
    // Only whole hundreds of percent count: a boost of 150 adds one more amount, under 100 nothing.
    if (active_xpBoost != 0) AddXP(pw::Saturating::Multiply(amount, active_xpBoost / 100));
    // Runs after both additions, so the boosted share counts towards the level too.
    CheckForLevelUP();
    pw::UIEventBus::Send("Refresh_XP");
}

void Data_SkillManager::AddXP(int amount) { player_XP = pw::Saturating::Add(player_XP, amount); }

void Data_SkillManager::AddSkillPoints(int amount) { player_SkillPoints = pw::Saturating::Add(player_SkillPoints, amount); }

int Data_SkillManager::MaxLevel() const {
    // Below the largest int, so that the level after it can still be named (the XP bar asks for the
    // threshold of the next level); never below the first level, whatever the curve constant.
    const int reached = GetLevelFromXP(std::numeric_limits<int>::max());
    return std::clamp(reached, 1, std::numeric_limits<int>::max() - 1);
}

// With a constant of 2 and no XP, level 5 asks for 6 - 0 + 1 = 7. The award passes through GiveXP,
// so a running boost enlarges it and the level still rises by one at most.
void Data_SkillManager::GiveXPForLvl(int level) {
    // One more than the threshold, because the curve's two directions are not exact inverses.
    const int amount = pw::Saturating::Add(GetXPFromLevel(level) - player_XP, 1);
    // A player already past that threshold needs nothing; a negative award would take XP away.
    if (amount > 0) GiveXP(amount);
}

void Data_SkillManager::CheckForLevelUP() {
    // At most one level per call: the reward window asks again when it closes.
    if (GetLevelFromXP(player_XP) > player_Level) PlayerLevelUp();
}

// Raises the level before sending the events, so their handlers read the new one. Skill points are
// not changed here.
void Data_SkillManager::PlayerLevelUp() {
    player_Level += 1;
    pw::UIEventBus::Send("GoTo_Reward");
    pw::UIEventBus::Send("Call_LevelUp");
    pw::UIEventBus::Send("Refresh_Level");
    pw::Debug::Log("LeveledUp");
}

// Skill levels and the XP boost keep their values.
void Data_SkillManager::ResetPlayerLevelInfo() {
    player_Level = 1;
    player_XP = minXp;
    player_SkillPoints = 0;
}

// GiveXP reads only active_xpBoost, so an owned boost adds nothing until this copies it over.
void Data_SkillManager::ActivateXPBoost() { active_xpBoost = xpBoost; }

void Data_SkillManager::ResetXPBoost() {
    xpBoost = 0;
    active_xpBoost = 0;
}

// Logs each level's step from the level before, its total, and the level that total maps back to.
// With a constant of 2, level 5 prints 2(6) : 4, which shows the rounding gap.
void Data_SkillManager::Test_LogXPNeededForLevels(int min, int max) const {
    for (int level = min; level <= max; ++level) {
        const int xp = GetXPFromLevel(level);
        pw::Debug::Log("Level: " + std::to_string(level) + " XP: " + std::to_string(xp - GetXPFromLevel(level - 1)) +
                       "(" + std::to_string(xp) + ") : " + std::to_string(GetLevelFromXP(xp)));
    }
}
