#pragma once

#include "rewards/RewardContainer_Base.h"

// A spin entry of coins; created with an amount, it shows the number as its text.
class RewardContainer_Coin final : public RewardContainer_Base {
public:
    RewardContainer_Coin() : RewardContainer_Base(Type::coin) {}
    explicit RewardContainer_Coin(int amount);

    int coins = 0;

    void Read(const pw::ContentReader& reader) override;
};
