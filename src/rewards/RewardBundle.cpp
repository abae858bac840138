/*
 * Reads a bundle in two parts, the fields shared with the bonus and then its own; unlocked_items
 * is not read from content.
 */
#include "rewards/RewardBundle.h"

PW_REGISTER_ASSET(RewardBundle);

void RewardBundle::Read(const pw::ContentReader& reader) {
    ReadRewardParts(reader, *this);
    reader.Read("achievementID", achievementID);
    reader.ReadChild("bonusReward", [this](const pw::ContentReader& bonus) { bonusReward.Read(bonus); });
}
