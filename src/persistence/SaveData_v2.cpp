/*
 * Converts between the live game and a version 2 save record. TransferToSaveData prepares the
 * record, then copies one area after another between trace markers; TransferToOriginal writes the
 * areas back and corrects out-of-range numbers on the way. Vapes, inventory, skills and maps go
 * through SaveRecordParts, as in version 1, while collectibles, recipes, times, coins and item
 * bonuses are handled here.
 */
#include "persistence/SaveData_v2.h"

#include <algorithm>

#include "core/Data_InventoryManager.h"
#include "core/Data_PlayerInfo.h"
#include "core/Data_Time.h"
#include "persistence/SaveRecordParts.h"
#include "progression/Data_SkillManager.h"
#include "rewards/Data_Collectibles.h"

SaveData_v2::SaveData_v2()
{
    PrepareToSave();
}

void SaveData_v2::PrepareToSave()
{
    saveSuccessful = false;
    // Assigned before the first marker, because ReportAction appends to whatever the trace already
    // holds.
    debugString = "";
    version = SaveDataVersion::v2;
    gameversion = PUFFWORKS_VERSION;
    ReportAction("START_PrepareToSave");
    player_vapes.clear();
    inventory.clear();
    skills.clear();
    maps.clear();
    collectibles.clear();
    recipes.clear();
    itemBonusInfo.clear();
    ReportAction("END_PrepareToSave");
}

SaveData_v2::SaveData_v2(const Data_InventoryManager& itemData, const Data_SkillManager& skillData,
                         const Data_MapDataManager& otherData, const Data_Collectibles& collData,
                         const Data_Time& timeData, const Data_PlayerInfo& playerData)
{
    TransferToSaveData(itemData, skillData, otherData, collData, timeData, playerData);
}

void SaveData_v2::TransferToSaveData(const Data_InventoryManager& itemData, const Data_SkillManager& skillData,
                                     const Data_MapDataManager& otherData, const Data_Collectibles& collData,
                                     const Data_Time& timeData, const Data_PlayerInfo& playerData)
{
    ReportAction("START_TransferToSaveData");
    PrepareToSave();

    ReportAction("START_TRNSF_playerVapes");
    // A failed step returns between its two markers, so the trace ends with
    // "START_TRNSF_playerVapes; " and shows where the build stopped. The skills step below works
    // the same way.
    if (!SaveRecordParts::BuildVapes(itemData, player_vapes)) return;
    ReportAction("END_TRNSF_playerVapes");

    ReportAction("START_TRNSF_inventory");
    SaveRecordParts::BuildInventory(itemData, inventory);
    ReportAction("END_TRNSF_inventory");

    ReportAction("START_TRNSF_skills");
    if (!SaveRecordParts::BuildSkills(skillData, skills)) return;
    ReportAction("END_TRNSF_skills");

    ReportAction("START_TRNSF_SkillInfo");
    player_level = skillData.player_Level;
    player_XP = skillData.player_XP;
    player_skillPoints = skillData.player_SkillPoints;
    xpBoost = skillData.xpBoost;
    ReportAction("END_TRNSF_SkillInfo");

    ReportAction("START_TRNSF_mapData");
    SaveRecordParts::BuildMaps(otherData, maps);
    ReportAction("END_TRNSF_mapData");

    ReportAction("START_TRNSF_collectibles");
    for (const auto& c : collData.playerCollectibles) {
        // Null entries are skipped, so the record can hold fewer collectibles than the live list.
        if (c) collectibles.push_back(Saveable_Collectibles_v1::From(c.get()));
    }
    ReportAction("END_TRNSF_collectibles");

    ReportAction("START_TRNSF_recipes");
    for (const auto& r : collData.playerRecipes) {
        if (r) recipes.push_back(Saveable_Recipes_v1::From(r.get()));
    }
    ReportAction("END_TRNSF_recipes");

    ReportAction("START_TRNSF_TIME");
    nextSpinDate = timeData.nextSpinDate;
    // Two of the three times change names in the record: xpBoostEndDate becomes xpEndDate and
    // chargeDate becomes nextDiscount. TransferToOriginal has to pair them the same way.
    xpEndDate = timeData.xpBoostEndDate;
    nextDiscount = timeData.chargeDate;
    ReportAction("END_TRNSF_TIME");

    ReportAction("START_TRNSF_playerInfo");
    player_coins = playerData.Money();
    player_pcoins = playerData.PremiumCoins();
    ReportAction("END_TRNSF_playerInfo");

    saveSuccessful = true;
    itemBonusInfo = itemData.allItems_BonusInfo;
    ReportAction("END_TransferToSaveData");
}

void SaveData_v2::TransferToOriginal(Data_InventoryManager& itemData, Data_SkillManager& skillData,
                                     Data_MapDataManager& otherData, Data_Collectibles& collData, Data_Time& timeData,
                                     Data_PlayerInfo& playerData) const
{
    SaveRecordParts::RestoreShared({player_vapes, inventory, skills, maps, player_level, player_XP, player_skillPoints},
                                   itemData, skillData, otherData);
    // Negative numbers from a save are raised to zero, so a stored -3 comes back as 0; both coin
    // balances below get the same treatment.
    skillData.xpBoost = std::max(xpBoost, 0);
    for (const auto& record : collectibles) {
        // A record that yields no original is dropped. The rest are appended, so the live lists
        // must be emptied beforehand or a second load would add to the first; SaveManager calls
        // ResetData before each transfer.
        if (auto c = record.GenerateOriginal(collData)) collData.playerCollectibles.push_back(c);
    }
    for (const auto& record : recipes) {
        if (auto r = record.GenerateOriginal(collData)) collData.playerRecipes.push_back(r);
    }
    timeData.nextSpinDate = SaveRecordParts::NonNegative(nextSpinDate);
    timeData.xpBoostEndDate = SaveRecordParts::NonNegative(xpEndDate);
    timeData.chargeDate = SaveRecordParts::NonNegative(nextDiscount);
    playerData.SetMoney(std::max(player_coins, 0));
    playerData.SetPremiumCoins(std::max(player_pcoins, 0));
    itemData.allItems_BonusInfo = itemBonusInfo;
    // Limits each discount to 0..100: 150 becomes 100 and -5 becomes 0. The record itself is const
    // and keeps the stored value.
    for (ItemBonusInfo& bonus : itemData.allItems_BonusInfo) bonus.discount = std::clamp(bonus.discount, 0, 100);
    // Runs last, once the bonus list has been replaced and its discounts limited.
    itemData.ApplyDiscounts();
}
