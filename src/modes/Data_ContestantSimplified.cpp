/*
 * Registers the contestant as an asset type and fills it from content, where each entry has the
 * same name as its field. The reward is an asset of its own and is read as one.
 */
#include "modes/Data_ContestantSimplified.h"

#include "platform/runtime/ContentReader.h"
#include "platform/runtime/Resources.h"
#include "rewards/RewardBundle.h"

PW_REGISTER_ASSET(Data_ContestantSimplified);

void Data_ContestantSimplified::Read(const pw::ContentReader& reader) {
    reader.Read("key", key);
    reader.Read("displayName", displayName);
    reader.Read("cloudColor", cloudColor);
    // BotManager_Duel looks its figure up by this value; if nothing is found, no figure is
    // spawned.
    reader.Read("Template_Contestant", Template_Contestant);
    reader.Read("contestantSprite", contestantSprite);
    reader.Read("vapePerf_speed", vapePerf_speed);
    reader.Read("vapePerf_disp", vapePerf_disp);
    reader.Read("vapePerf_amount", vapePerf_amount);
    reader.Read("skill_speed", skill_speed);
    reader.Read("skill_disp", skill_disp);
    reader.Read("skill_amount", skill_amount);
    reader.ReadAsset("reward", reward);
    reader.Read("exhaleScore", exhaleScore);
    // Used twice in a duel: it is passed to the smoke and is also the lung value that sets how
    // long the exhale lasts.
    reader.Read("inhaleScore", inhaleScore);
    reader.Read("directionScore", directionScore);
    reader.Read("maxScoreForVoting", maxScoreForVoting);
}
