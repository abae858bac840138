/*
 * Prices an item from its own fields: a price_premium above zero alone picks the currency, and the
 * full price, balance and wording all follow that test.
 */
#include "economy/ShopPrice.h"

#include <algorithm>

#include "core/Data_PlayerInfo.h"
#include "core/Item.h"

bool ShopPrice::Premium(const Item& item) { return item.price_premium > 0; }

int ShopPrice::Full(const Item& item) { return Premium(item) ? item.price_premium : item.price; }

int ShopPrice::Charged(const Item& item) {
    const int full = Full(item);
    const int percent = std::clamp(item.discount, 0, 100);
    // A price of zero or less is returned as it is, so the one-coin floor below does not apply to
    // it.
    if (percent == 0 || full <= 0) return full;
    const long long kept = static_cast<long long>(full) * (100 - percent);
    // Adding 50 rounds halves up: 15 at 50% gives (750 + 50) / 100 = 8. 1 at 99% gives 0, raised
    // to 1.
    return std::max(1, static_cast<int>((kept + 50) / 100));
}

int ShopPrice::Balance(const Item& item, const Data_PlayerInfo& player) {
    return Premium(item) ? player.PremiumCoins() : player.Money();
}

std::string ShopPrice::Amount(const Item& item, int amount) {
    std::string text = std::to_string(amount);
    text += Premium(item) ? " premium coins" : " coins";
    return text;
}
