#pragma once

#include <string>

class Data_PlayerInfo;
class Item;

// What the shop asks for an item: in premium coins when it has a premium price, else in coins, less
// its discount. The discounted price is rounded to the nearest coin (halves up) and never drops
// below one coin, so a discount never gives an item away.
class ShopPrice final {
public:
    static bool Premium(const Item& item);
    // The catalogue price in the item's currency.
    static int Full(const Item& item);
    // The price charged: the full price less the discount (a stored discount outside 0..100 is held
    // to that range).
    static int Charged(const Item& item);
    static bool Discounted(const Item& item) { return Charged(item) != Full(item); }
    // The player's balance in the item's currency.
    static int Balance(const Item& item, const Data_PlayerInfo& player);
    // "750 coins" or "12 premium coins".
    static std::string Amount(const Item& item, int amount);
};
