#pragma once

#include <string>
#include <utility>

// One shop discount: the item at 0-based catalogue position `index` of kind `type` is `discount`
// percent off. Saved with the game, so the same items stay discounted after a restart.
struct ItemBonusInfo {
    std::string type;
    int index = 0;
    int discount = 0;

    ItemBonusInfo() = default;
    ItemBonusInfo(std::string _type, int _index, int _discount)
        : type(std::move(_type)), index(_index), discount(_discount) {}
    friend bool operator==(const ItemBonusInfo&, const ItemBonusInfo&) = default;
};
