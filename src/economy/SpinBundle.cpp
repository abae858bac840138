/*
 * Loads the reward pool from a list of asset paths and shuffles it in place, so the order left by
 * one shuffle is the starting point of the next.
 */
#include "economy/SpinBundle.h"

#include <string>
#include <utility>

#include "platform/runtime/ContentReader.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/Resources.h"
#include "rewards/RewardContainer_Base.h"

PW_REGISTER_ASSET(SpinBundle);

void SpinBundle::MixRewardPool() {
    const int count = static_cast<int>(rewardPool.size());
    for (int i = 0; i < count; ++i) {
        // The upper bound is exclusive, so the index stays inside the pool; drawing i itself
        // leaves the entry where it is.
        const int other = pw::Random::Range(i, count);
        std::swap(rewardPool[static_cast<std::size_t>(i)], rewardPool[static_cast<std::size_t>(other)]);
    }
}

void SpinBundle::Read(const pw::ContentReader& reader) {
    std::vector<std::string> paths;
    reader.Read("rewardPool", paths);
    if (paths.empty()) reader.Fail("rewardPool", "must list at least one reward");
    rewardPool.clear();
    for (const std::string& path : paths) {
        try {
            rewardPool.push_back(pw::Resources::Load<RewardContainer_Base>(path));
        } catch (const pw::ContentError& e) {
            // Reports a reward that will not load against the pool's field, with the loader's own
            // message.
            reader.Fail("rewardPool", e.what());
        }
    }
}
