/*
 * Loads the coin packs from a content asset and looks them up by product id, checking each entry
 * for an id, a first listing and a positive amount before it joins the list.
 */
#include "services/Data_CoinPacks.h"

#include <array>

#include "platform/runtime/ContentReader.h"

PW_REGISTER_ASSET(Data_CoinPacks);

namespace {

// The names stand in the order of the Currency enum, Money first; reordering one without the other
// would swap the currencies.
constexpr std::array<std::string_view, 2> kCurrencyNames{"Money", "PremiumCoins"};

} // namespace

const Data_CoinPacks::Pack* Data_CoinPacks::Find(std::string_view productId) const {
    for (const Pack& pack : packs) {
        if (pack.productId == productId) return &pack;
    }
    return nullptr;
}

void Data_CoinPacks::Read(const pw::ContentReader& reader) {
    reader.ReadArray("packs", [this](const pw::ContentReader& entry) {
        Pack pack;
        entry.Read("productId", pack.productId);
        entry.ReadEnum("currency", pack.currency, kCurrencyNames);
        entry.Read("amount", pack.amount);
        entry.Read("icon", pack.icon);
        if (pack.productId.empty()) entry.Fail("productId", "a coin pack needs a product id");
        // Runs before the push_back, so Find sees only earlier entries and cannot match this one.
        if (Find(pack.productId)) entry.Fail("productId", "the pack '" + pack.productId + "' is listed twice");
        // A pack that grants nothing, or takes coins away, would be a paid purchase lost.
        if (pack.amount <= 0) entry.Fail("amount", "must be above 0, found " + std::to_string(pack.amount));
        packs.push_back(std::move(pack));
    });
}
