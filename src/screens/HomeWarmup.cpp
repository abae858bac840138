/*
 * Loads item data, then skill data, on Awake, skipping null pointers.
 */
#include "screens/HomeWarmup.h"

#include "core/Data_InventoryManager.h"
#include "progression/Data_SkillManager.h"

void HomeWarmup::Awake() {
    if (itemData) itemData->Warmup();
    if (skillData) skillData->LoadResources_allSkills();
}
