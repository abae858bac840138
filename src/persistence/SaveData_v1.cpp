/*
 * Builds a version 1 save record from the live managers and writes one back into them, with
 * SaveRecordParts doing the conversion both ways. The constructor clears the record first and
 * raises saveSuccessful last; SaveManager refuses a record without that flag.
 */
#include "persistence/SaveData_v1.h"

#include "persistence/SaveRecordParts.h"
#include "progression/Data_SkillManager.h"

void SaveData_v1::PrepareToSave()
{
    version = SaveDataVersion::v1;
    saveSuccessful = false;
    player_vapes.clear();
    inventory.clear();
    skills.clear();
    maps.clear();
}

SaveData_v1::SaveData_v1(const Data_InventoryManager& itemData, const Data_SkillManager& skillData,
                         const Data_MapDataManager& otherData)
{
    PrepareToSave();
    // A failed part ends the build here, with saveSuccessful still false and the later fields at
    // their defaults.
    if (!SaveRecordParts::BuildVapes(itemData, player_vapes)) return;
    SaveRecordParts::BuildInventory(itemData, inventory);
    if (!SaveRecordParts::BuildSkills(skillData, skills)) return;
    player_level = skillData.player_Level;
    player_XP = skillData.player_XP;
    player_skillPoints = skillData.player_SkillPoints;
    SaveRecordParts::BuildMaps(otherData, maps);
    saveSuccessful = true;
}

void SaveData_v1::TransferToOriginal(Data_InventoryManager& itemData, Data_SkillManager& skillData,
                                     Data_MapDataManager& otherData) const
{
    SaveRecordParts::RestoreShared({player_vapes, inventory, skills, maps, player_level, player_XP, player_skillPoints},
                                   itemData, skillData, otherData);
}
