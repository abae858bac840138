#include "core/LoadDataManagerClass.h"

#include "core/Data_PlayerInfo.h"
#include "modes/Data_MapDataManager.h"
#include "rewards/Data_Collectibles.h"

void LoadDataManagerClass::Awake() {
    if (otherData) otherData->Warmup();
    if (collectiblesData) collectiblesData->Warmup();
    if (playerData) playerData->Warmup();
}
