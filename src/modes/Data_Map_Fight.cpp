/*
 * Reads a duel map: the shared map fields, then the contestant as an asset.
 */
#include "modes/Data_Map_Fight.h"

#include "platform/runtime/ContentReader.h"
#include "platform/runtime/Resources.h"

PW_REGISTER_ASSET(Data_Map_Fight);

void Data_Map_Fight::Read(const pw::ContentReader& reader) {
    Data_Map::Read(reader);
    reader.ReadAsset("contestant", contestant);
}
