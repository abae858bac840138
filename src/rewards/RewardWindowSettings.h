#pragma once

#include <memory>
#include <vector>

#include "platform/runtime/DataAsset.h"
#include "platform/runtime/SpriteRef.h"

class RewardBundle;

// The reward window's authored values (content "Data/RewardWindow"): the bundle of every level, the
// pictures of the reward kinds and the pace at which the slots appear.
class RewardWindowSettings final : public pw::DataAsset {
public:
    // Entry L for level L; an empty path in the file leaves that entry unset.
    std::vector<std::shared_ptr<RewardBundle>> rewards_levelUp;
    // By kind: [0] XP, [1] cash, [3] skill point, [6] collection; the rest unused.
    std::vector<pw::SpriteRef> rewardInfo_sprites;
    float slotEnableTimer = 0.15f;

    void Read(const pw::ContentReader& reader) override;
};
