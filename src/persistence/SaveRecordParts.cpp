#include "persistence/SaveRecordParts.h"

#include <algorithm>

#include "core/Data_InventoryManager.h"
#include "core/Data_Vape.h"
#include "modes/Data_Map.h"
#include "modes/Data_MapDataManager.h"
#include "platform/runtime/Debug.h"
#include "progression/Data_Skill.h"
#include "progression/Data_SkillManager.h"

namespace {

constexpr int kItemTypeCount = 9;

} // namespace

void SaveRecordParts::RestoreShared(const Shared& record, Data_InventoryManager& itemData, Data_SkillManager& skillData,
                                    Data_MapDataManager& otherData) {
    // The inventory first: restoring a vape may hand a misplaced item back to the inventory, which
    // the inventory restore would otherwise empty again.
    RestoreInventory(record.inventory, itemData);
    RestoreVapes(record.vapes, itemData);
    RestoreSkills(record.skills, skillData);
    skillData.player_Level = std::clamp(record.level, 1, skillData.MaxLevel());
    skillData.player_XP = std::max(record.xp, 0);
    skillData.player_SkillPoints = std::max(record.skillPoints, 0);
    RestoreMaps(record.maps, otherData);
}

float SaveRecordParts::Finite(float saved, float fallback) { return std::isfinite(saved) ? saved : fallback; }

float SaveRecordParts::Amount(float saved, float most) {
    // The game itself leaves a tank a little past either end (the inhale drains below 0, the last pour
    // step fills past the top), and such a tank must come back exactly as it was saved; only values
    // no play can reach are held to a capacity beyond either end.
    const float capacity = std::max(most, 0.0f);
    return std::isnan(saved) ? 0.0f : std::clamp(saved, -capacity, 2.0f * capacity);
}

bool SaveRecordParts::BuildVapes(const Data_InventoryManager& itemData, std::vector<Saveable_Vape_v1>& out) {
    if (static_cast<int>(itemData.player_vapes.size()) < itemData.maxVapeCount) return false;
    for (int p = 0; p < itemData.maxVapeCount; ++p) {
        const auto& vape = itemData.player_vapes[static_cast<std::size_t>(p)];
        if (!vape) return false;
        out.push_back(Saveable_Vape_v1::From(*vape));
    }
    return true;
}

void SaveRecordParts::BuildInventory(const Data_InventoryManager& itemData,
                                     std::vector<std::vector<Saveable_Item_v1>>& out) {
    out.emplace_back();
    for (int p = 1; p < kItemTypeCount; ++p) {
        std::vector<Saveable_Item_v1>& list = out.emplace_back();
        if (static_cast<std::size_t>(p) >= itemData.Template_itemTypes_strings.size()) continue;
        const auto* items = itemData.inventoryItems.Find(itemData.Template_itemTypes_strings[static_cast<std::size_t>(p)]);
        if (!items) continue;
        for (const auto& item : *items) list.push_back(Saveable_Item_v1::From(item.get()));
    }
}

bool SaveRecordParts::BuildSkills(const Data_SkillManager& skillData, std::vector<Saveable_Skill_v1>& out) {
    for (std::string_view key : Data_Skill::SkillTypeNames) {
        const auto it = skillData.allSkills.find(key);
        if (it == skillData.allSkills.end() || !it->second) return false;
        out.push_back(Saveable_Skill_v1::From(*it->second));
    }
    return true;
}

void SaveRecordParts::BuildMaps(const Data_MapDataManager& otherData, std::vector<Saveable_MapInfo_v1>& out) {
    for (const auto& map : otherData.allMaps) {
        if (map) out.push_back(Saveable_MapInfo_v1::From(map.get()));
    }
}

void SaveRecordParts::RestoreVapes(const std::vector<Saveable_Vape_v1>& vapes, Data_InventoryManager& itemData) {
    itemData.player_vapes.clear();
    for (int p = 0; p < itemData.maxVapeCount; ++p) {
        auto vape = std::make_shared<Data_Vape>("playerVape_" + std::to_string(p), itemData.Template_vapeSlots);
        itemData.player_vapes.push_back(vape);
        if (static_cast<std::size_t>(p) < vapes.size()) vapes[static_cast<std::size_t>(p)].TransferToOriginal(*vape, itemData);
    }
}

void SaveRecordParts::RestoreInventory(const std::vector<std::vector<Saveable_Item_v1>>& inventory,
                                       Data_InventoryManager& itemData) {
    const auto& keys = itemData.Template_itemTypes_strings;
    for (std::size_t p = 1; p < static_cast<std::size_t>(kItemTypeCount) && p < keys.size(); ++p) {
        auto* list = itemData.inventoryItems.Find(keys[p]);
        if (!list) continue;
        list->clear();
        if (p >= inventory.size()) continue;
        for (const Saveable_Item_v1& record : inventory[p]) {
            if (auto item = record.GenerateOriginal(itemData)) itemData.AddItem_Inventory(item);
        }
    }
}

void SaveRecordParts::RestoreSkills(const std::vector<Saveable_Skill_v1>& skills, Data_SkillManager& skillData) {
    for (const Saveable_Skill_v1& record : skills) record.GenerateOriginal(skillData);
}

void SaveRecordParts::RestoreMaps(const std::vector<Saveable_MapInfo_v1>& maps, Data_MapDataManager& otherData) {
    pw::Debug::Log("load map info");
    const auto& live = otherData.allMaps;
    // Matched by key, so a map added to the catalogue does not shift the progress of every later
    // map; by position only for a record whose key no map has. A map takes at most one record, so
    // a record of a map that is gone never overwrites the progress another map's own record gave.
    std::vector<bool> restored(live.size(), false);
    std::vector<std::size_t> unmatched;
    for (std::size_t i = 0; i < maps.size(); ++i) {
        const auto own = maps[i].key ? std::find_if(live.begin(), live.end(),
                                                    [&](const auto& map) { return map && map->key == *maps[i].key; })
                                     : live.end();
        if (own == live.end()) {
            unmatched.push_back(i);
            continue;
        }
        const auto at = static_cast<std::size_t>(own - live.begin());
        if (restored[at]) continue;
        maps[i].TransferToOriginal(**own);
        restored[at] = true;
    }
    for (const std::size_t i : unmatched) {
        if (i >= live.size() || restored[i] || !live[i]) continue;
        maps[i].TransferToOriginal(*live[i]);
        restored[i] = true;
    }
}
