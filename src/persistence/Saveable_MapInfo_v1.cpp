/*
 * Copies a map's progress into a record and back, with mapType deciding what counts: Explore has
 * the unlocked flag and a highscore, Fight the flag, Race the highscore. The two switches must
 * agree for each kind. The key is saved but not applied on the way back, so the caller has to pair
 * a record with its map.
 */
#include "persistence/Saveable_MapInfo_v1.h"

#include "modes/Data_Map.h"
#include "modes/Data_Map_Explore.h"
#include "modes/Data_Map_Race.h"
#include "persistence/SaveRecordParts.h"

Saveable_MapInfo_v1 Saveable_MapInfo_v1::From(const Data_Map* original) {
    Saveable_MapInfo_v1 record;
    if (!original) return record;
    record.key = original->key;
    switch (original->mapType) {
    case Data_Map::MapType::Explore:
        record.boolean_1 = original->unlocked;
        if (const auto* explore = dynamic_cast<const Data_Map_Explore*>(original)) record.floatVariable_1 = explore->highscore;
        break;
    case Data_Map::MapType::Fight:
        record.boolean_1 = original->unlocked;
        break;
    case Data_Map::MapType::Race:
        if (const auto* race = dynamic_cast<const Data_Map_Race*>(original)) record.floatVariable_1 = race->highscore;
        break;
    case Data_Map::MapType::Null:
        break;
    }
    return record;
}

Data_Map& Saveable_MapInfo_v1::TransferToOriginal(Data_Map& original) const {
    // The live map's type decides which fields are read. For a Race map boolean_1 is ignored,
    // because From leaves it false and applying it would lock the map.
    switch (original.mapType) {
    case Data_Map::MapType::Race:
        if (auto* race = dynamic_cast<Data_Map_Race*>(&original)) race->highscore = SaveRecordParts::NonNegative(floatVariable_1);
        break;
    case Data_Map::MapType::Fight:
        original.unlocked = boolean_1;
        break;
    case Data_Map::MapType::Explore:
        if (auto* explore = dynamic_cast<Data_Map_Explore*>(&original)) explore->highscore = SaveRecordParts::NonNegative(floatVariable_1);
        original.unlocked = boolean_1;
        break;
    case Data_Map::MapType::Null:
        break;
    }
    return original;
}
