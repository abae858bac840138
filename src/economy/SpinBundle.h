#pragma once

#include <memory>
#include <vector>

#include "platform/runtime/DataAsset.h"

class RewardContainer_Base;

// The rewards the daily spin draws from; every entry is equally likely.
class SpinBundle final : public pw::DataAsset {
public:
    std::vector<std::shared_ptr<RewardContainer_Base>> rewardPool;

    // Swaps each entry with a uniformly chosen one from itself to the end, so every order is as likely.
    void MixRewardPool();

    // "rewardPool" lists the paths of the reward assets; a missing or empty pool is an error, since a
    // strip of nothing cannot be spun.
    void Read(const pw::ContentReader& reader) override;
};
