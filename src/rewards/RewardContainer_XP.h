#pragma once

#include "rewards/RewardContainer_Base.h"

// A spin entry of XP points; created with an amount, it shows the number as its text.
class RewardContainer_XP final : public RewardContainer_Base {
public:
    RewardContainer_XP() : RewardContainer_Base(Type::xp) {}
    explicit RewardContainer_XP(int amount);

    int xp = 0;

    void Read(const pw::ContentReader& reader) override;
};
