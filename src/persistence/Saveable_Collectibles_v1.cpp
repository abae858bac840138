/*
 * Saves a collectible as its key alone and restores it by looking that key up, which yields the
 * entry of the live table, or null when the table has none.
 */
#include "persistence/Saveable_Collectibles_v1.h"

#include "rewards/Collectible.h"
#include "persistence/SaveRecordParts.h"
#include "rewards/Data_Collectibles.h"

Saveable_Collectibles_v1 Saveable_Collectibles_v1::From(const Collectible* original) {
    Saveable_Collectibles_v1 record;
    if (original) record.key = original->key;
    return record;
}

std::shared_ptr<Collectible> Saveable_Collectibles_v1::GenerateOriginal(const Data_Collectibles& collData) const {
    return SaveRecordParts::FindByKey(collData.allCollectibles, key);
}
