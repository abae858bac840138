/*
 * Premium coin entry, built from an amount or read from content.
 */
#include "rewards/RewardContainer_PremiumCoins.h"

#include <string>

#include "platform/runtime/ContentReader.h"
#include "platform/runtime/Resources.h"

PW_REGISTER_ASSET(RewardContainer_PremiumCoins);

// Delegating to the default constructor fixes the kind as pcoin; 20 shows "20".
RewardContainer_PremiumCoins::RewardContainer_PremiumCoins(int amount) : RewardContainer_PremiumCoins() {
    premiumCoins = amount;
    valueTxt = std::to_string(amount);
}

void RewardContainer_PremiumCoins::Read(const pw::ContentReader& reader) {
    // Reads and checks the type first; the text is the authored one.
    RewardContainer_Base::Read(reader);
    reader.Read("premiumCoins", premiumCoins);
}
