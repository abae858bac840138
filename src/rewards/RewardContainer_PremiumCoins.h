#pragma once

#include "rewards/RewardContainer_Base.h"

// A spin entry of premium coins; created with an amount, it shows the number as its text.
class RewardContainer_PremiumCoins final : public RewardContainer_Base {
public:
    RewardContainer_PremiumCoins() : RewardContainer_Base(Type::pcoin) {}
    explicit RewardContainer_PremiumCoins(int amount);

    int premiumCoins = 0;

    void Read(const pw::ContentReader& reader) override;
};
