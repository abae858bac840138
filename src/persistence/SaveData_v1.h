#pragma once

#include "persistence/SaveData.h"
#include "persistence/Saveable_Item_v1.h"
#include "persistence/Saveable_MapInfo_v1.h"
#include "persistence/Saveable_Skill_v1.h"
#include "persistence/Saveable_Vape_v1.h"

#include <cstdint>
#include <vector>

class Data_InventoryManager;
class Data_SkillManager;
class Data_MapDataManager;

class SaveData_v1 final : public SaveData {
public:
    SaveData_v1() = default;
    // Builds the record from the live game; `saveSuccessful` is set only when every part was built.
    SaveData_v1(const Data_InventoryManager& itemData, const Data_SkillManager& skillData,
                const Data_MapDataManager& otherData);

    void TransferToOriginal(Data_InventoryManager& itemData, Data_SkillManager& skillData,
                            Data_MapDataManager& otherData) const;

    // version 1, not yet successful, the four lists empty.
    void PrepareToSave();

    std::vector<Saveable_Vape_v1> player_vapes;
    std::vector<std::vector<Saveable_Item_v1>> inventory;
    std::vector<Saveable_Skill_v1> skills;
    std::vector<Saveable_MapInfo_v1> maps;
    std::int32_t player_XP = 0;
    std::int32_t player_level = 0;
    std::int32_t player_skillPoints = 0;

    bool operator==(const SaveData_v1&) const = default;
};
