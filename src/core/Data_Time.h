#pragma once

#include "platform/runtime/DataAsset.h"

// Dates of the timed features on the game clock, in game-clock seconds; 0 means no date is set.
class Data_Time final : public pw::DataAsset {
public:
    double nextSpinDate = 0.0;
    double chargeDate = 0.0;
    double nextDiscountDate = 0.0;
    double xpBoostEndDate = 0.0;
    int currentYear = 0;
    int usedAdToDoubleSpin = 0;

    void Read(const pw::ContentReader& reader) override;
    void ResetXPBoost();
};
