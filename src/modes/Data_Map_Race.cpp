/*
 * Reads a race map: the shared map fields, then the opponent, the finish distance, the best time
 * and the values that set the reward.
 */
#include "modes/Data_Map_Race.h"

#include "platform/runtime/ContentReader.h"
#include "platform/runtime/Resources.h"

PW_REGISTER_ASSET(Data_Map_Race);

void Data_Map_Race::Read(const pw::ContentReader& reader) {
    Data_Map::Read(reader);
    reader.ReadAsset("contestant", contestant);
    reader.Read("distance", distance);
    reader.Read("highscore", highscore);
    reader.Read("timeForBestReward", timeForBestReward);
    reader.Read("coinForBestTime", coinForBestTime);
    reader.Read("xpForBestTime", xpForBestTime);
}
