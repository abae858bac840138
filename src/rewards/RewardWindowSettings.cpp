/*
 * Reads the reward window's values.
 */
#include "rewards/RewardWindowSettings.h"

#include "platform/runtime/ContentReader.h"
#include "platform/runtime/Resources.h"
#include "rewards/RewardBundle.h"

PW_REGISTER_ASSET(RewardWindowSettings);

void RewardWindowSettings::Read(const pw::ContentReader& reader) {
    // Empty paths become null entries, which keeps the positions: the paths "", "a" put a at index
    // 1, for level 1.
    ReadRewardAssets(reader, "rewards_levelUp", rewards_levelUp);
    reader.Read("rewardInfo_sprites", rewardInfo_sprites);
    reader.Read("slotEnableTimer", slotEnableTimer);
}
