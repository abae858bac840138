/*
 * Fills the run record from content keys that match the field names one for one, and puts the
 * distance and the three collected counts back to zero between runs.
 */
#include "modes/Data_MapProgressInfo.h"

#include "platform/runtime/ContentReader.h"
#include "platform/runtime/Resources.h"

PW_REGISTER_ASSET(Data_MapProgressInfo);

void Data_MapProgressInfo::Read(const pw::ContentReader& reader) {
    reader.Read("distance", distance);
    reader.Read("time", time);
    reader.Read("bestSpeed", bestSpeed);
    reader.Read("cloudAmount", cloudAmount);
    reader.Read("collected_coins", collected_coins);
    reader.Read("collected_PC", collected_PC);
    reader.Read("collected_XP", collected_XP);
}

void Data_MapProgressInfo::Reset() {
    distance = 0.0f;
    collected_coins = 0;
    collected_PC = 0;
    collected_XP = 0;
}
