#include "persistence/SaveData_v2.h"

SaveData_v2::SaveData_v2()
{
    PrepareToSave();
}

void SaveData_v2::PrepareToSave()
{
    saveSuccessful = false;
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
