/*
 * Reads an exploration map, the shared map fields first and then its own.
 */
#include "modes/Data_Map_Explore.h"

#include "platform/runtime/ContentReader.h"
#include "platform/runtime/Resources.h"

PW_REGISTER_ASSET(Data_Map_Explore);

void Data_Map_Explore::Read(const pw::ContentReader& reader) {
    // Without this call the key, title and scene would keep their defaults.
    Data_Map::Read(reader);
    reader.Read("template_world", template_world);
    reader.Read("highscore", highscore);
    reader.Read("coinPer1Meter", coinPer1Meter);
    reader.Read("xpPer1Meter", xpPer1Meter);
    xpCurve.Read(reader, "xpCurve");
}
