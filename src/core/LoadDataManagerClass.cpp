/*
 * Warms up the three data assets in a fixed order, skipping those not set.
 */
#include "core/LoadDataManagerClass.h"

#include "core/Data_PlayerInfo.h"
#include "platform/runtime/DataAsset.h"

void LoadDataManagerClass::Awake() {
    if (otherData) otherData->Warmup();
    if (collectiblesData) collectiblesData->Warmup();
    if (playerData) playerData->Warmup();
}
