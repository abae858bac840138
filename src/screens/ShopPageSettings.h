#pragma once

#include <memory>
#include <vector>

#include "platform/runtime/DataAsset.h"

class XPBoost;

// The shop page's tuning: how long a set of discounts lasts and which XP boosts are offered.
class ShopPageSettings final : public pw::DataAsset {
public:
    // Once a discount change has happened, the next one follows after this many seconds.
    int discountPeriodSeconds = 0;
    std::vector<std::shared_ptr<XPBoost>> boostOffers;

    void Read(const pw::ContentReader& reader) override;
};
