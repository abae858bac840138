#pragma once

#include "core/ItemBonusInfo.h"
#include "persistence/SaveData.h"
#include "persistence/Saveable_Collectibles_v1.h"
#include "persistence/Saveable_Item_v1.h"
#include "persistence/Saveable_MapInfo_v1.h"
#include "persistence/Saveable_Recipes_v1.h"
#include "persistence/Saveable_Skill_v1.h"
#include "persistence/Saveable_Vape_v1.h"

#include <cstdint>
#include <vector>

class Data_InventoryManager;
class Data_SkillManager;
class Data_MapDataManager;
class Data_Collectibles;
class Data_Time;
class Data_PlayerInfo;

class SaveData_v2 final : public SaveData {
public:
    // Selects the constructor that leaves every field at its zero value, the state a decoder
    // starts from: a field the save does not carry stays as if it had never been set.
    struct Blank {};

    // An empty record ready to be filled: PrepareToSave() has run.
    SaveData_v2();
    explicit SaveData_v2(Blank) {}
    // Builds the record from the live game (TransferToSaveData).
    SaveData_v2(const Data_InventoryManager& itemData, const Data_SkillManager& skillData,
                const Data_MapDataManager& otherData, const Data_Collectibles& collData, const Data_Time& timeData,
                const Data_PlayerInfo& playerData);

    // Fills the record from the live game, step by step with trace markers; `saveSuccessful` is set
    // only when every step was completed.
    void TransferToSaveData(const Data_InventoryManager& itemData, const Data_SkillManager& skillData,
                            const Data_MapDataManager& otherData, const Data_Collectibles& collData,
                            const Data_Time& timeData, const Data_PlayerInfo& playerData);
    void TransferToOriginal(Data_InventoryManager& itemData, Data_SkillManager& skillData,
                            Data_MapDataManager& otherData, Data_Collectibles& collData, Data_Time& timeData,
                            Data_PlayerInfo& playerData) const;

    // Not yet successful, version 2, this build's version string, the seven lists empty; the
    // trace restarts with the two PrepareToSave markers.
    void PrepareToSave();

    std::vector<Saveable_Vape_v1> player_vapes;
    std::vector<std::vector<Saveable_Item_v1>> inventory;
    std::vector<Saveable_Skill_v1> skills;
    std::vector<Saveable_MapInfo_v1> maps;
    std::vector<Saveable_Collectibles_v1> collectibles;
    std::vector<Saveable_Recipes_v1> recipes;
    std::vector<ItemBonusInfo> itemBonusInfo;
    std::int32_t player_XP = 0;
    std::int32_t player_level = 0;
    std::int32_t player_skillPoints = 0;
    std::int32_t player_coins = 0;
    std::int32_t player_pcoins = 0;
    std::int32_t xpBoost = 0;
    double nextSpinDate = 0.0;
    double xpEndDate = 0.0;
    double nextDiscount = 0.0;

    bool operator==(const SaveData_v2&) const = default;
};
