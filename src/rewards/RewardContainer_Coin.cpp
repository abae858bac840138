/*
 * Coin entry, built from an amount or read from content.
 */
#include "rewards/RewardContainer_Coin.h"

#include <string>

#include "platform/runtime/ContentReader.h"
#include "platform/runtime/Resources.h"

PW_REGISTER_ASSET(RewardContainer_Coin);

// Delegating to the default constructor fixes the kind; 250 coins show "250".
RewardContainer_Coin::RewardContainer_Coin(int amount) : RewardContainer_Coin() {
    coins = amount;
    valueTxt = std::to_string(amount);
}

void RewardContainer_Coin::Read(const pw::ContentReader& reader) {
    // The text comes from the file here, not from the coins.
    RewardContainer_Base::Read(reader);
    reader.Read("coins", coins);
}
