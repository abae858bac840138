#pragma once

#include "platform/runtime/DataAsset.h"

// The charger's tuning: how long one missing unit of battery charge takes to refill.
class ChargerSettings final : public pw::DataAsset {
public:
    int secondsForOneCharge = 0;

    void Read(const pw::ContentReader& reader) override;
};
