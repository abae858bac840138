#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/DataAsset.h"
#include "platform/runtime/SpriteRef.h"

// What each coin pack of the store grants once its purchase is confirmed, and how the shop pictures it.
class Data_CoinPacks final : public pw::DataAsset {
public:
    enum class Currency { Money, PremiumCoins };
    struct Pack {
        std::string productId;
        Currency currency = Currency::Money;
        int amount = 0;
        // The pack's picture on the shop's pack page.
        pw::SpriteRef icon;
    };

    std::vector<Pack> packs;

    // The pack of exactly that product id, or null.
    const Pack* Find(std::string_view productId) const;
    void Read(const pw::ContentReader& reader) override;
};
