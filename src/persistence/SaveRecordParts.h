#pragma once

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "persistence/Saveable_Item_v1.h"
#include "persistence/Saveable_MapInfo_v1.h"
#include "persistence/Saveable_Skill_v1.h"
#include "persistence/Saveable_Vape_v1.h"

class Data_InventoryManager;
class Data_SkillManager;
class Data_MapDataManager;

// The parts both record versions share: vapes, inventory, skills and maps, built from the live game
// and restored into it.
class SaveRecordParts final {
public:
    // False when the part cannot be built completely (too few vapes, a missing skill type); the
    // record is then not marked successful and never written.
    static bool BuildVapes(const Data_InventoryManager& itemData, std::vector<Saveable_Vape_v1>& out);
    static void BuildInventory(const Data_InventoryManager& itemData, std::vector<std::vector<Saveable_Item_v1>>& out);
    static bool BuildSkills(const Data_SkillManager& skillData, std::vector<Saveable_Skill_v1>& out);
    static void BuildMaps(const Data_MapDataManager& otherData, std::vector<Saveable_MapInfo_v1>& out);

    static void RestoreVapes(const std::vector<Saveable_Vape_v1>& vapes, Data_InventoryManager& itemData);
    static void RestoreInventory(const std::vector<std::vector<Saveable_Item_v1>>& inventory,
                                 Data_InventoryManager& itemData);
    static void RestoreSkills(const std::vector<Saveable_Skill_v1>& skills, Data_SkillManager& skillData);
    static void RestoreMaps(const std::vector<Saveable_MapInfo_v1>& maps, Data_MapDataManager& otherData);

    // What both versions restore: inventory, vapes, skill levels, the player's level, XP and skill
    // points, and the maps.
    struct Shared {
        const std::vector<Saveable_Vape_v1>& vapes;
        const std::vector<std::vector<Saveable_Item_v1>>& inventory;
        const std::vector<Saveable_Skill_v1>& skills;
        const std::vector<Saveable_MapInfo_v1>& maps;
        int level;
        int xp;
        int skillPoints;
    };
    static void RestoreShared(const Shared& record, Data_InventoryManager& itemData, Data_SkillManager& skillData,
                              Data_MapDataManager& otherData);

    // The live entry of a keyed table (collectibles, recipes) that a saved key names, or null.
    template <class Table>
    static typename Table::mapped_type FindByKey(const Table& table, const std::optional<std::string>& key) {
        const auto it = table.find(key.value_or(""));
        return it == table.end() ? nullptr : it->second;
    }

    // A save is outside input: every number it gives is held to what the game can use.

    // A saved float, or `fallback` (the catalogue's value) when it is not a finite number.
    static float Finite(float saved, float fallback);
    // A saved score or date: one that is negative or not a finite number counts as none (0).
    template <class Number>
    static Number NonNegative(Number saved) {
        return std::isfinite(saved) && saved > 0 ? saved : Number{0};
    }
    // A saved amount of an item that holds `most`, kept as saved within a capacity beyond either end;
    // one that is not a number counts as none.
    static float Amount(float saved, float most);
};
