#include "persistence/SaveData_v1.h"

void SaveData_v1::PrepareToSave()
{
    version = SaveDataVersion::v1;
    saveSuccessful = false;
    player_vapes.clear();
    inventory.clear();
    skills.clear();
    maps.clear();
}
