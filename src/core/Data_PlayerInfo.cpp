/*
 * Reads the starting balances from content and copies them into the live balances once, until
 * serializing clears the flag. Earnings pass through the same setters after a saturating add.
 */
#include "core/Data_PlayerInfo.h"

#include "platform/runtime/ContentReader.h"
#include "platform/runtime/Saturating.h"

PW_REGISTER_ASSET(Data_PlayerInfo);

void Data_PlayerInfo::Read(const pw::ContentReader& reader) {
    reader.Read("starting_money", starting_money);
    reader.Read("starting_premiumCoins", starting_premiumCoins);
}

void Data_PlayerInfo::OnEnable() { SetDontUnload(true); }

void Data_PlayerInfo::OnBeforeSerialize() { warmedup = false; }

void Data_PlayerInfo::Warmup() {
    // Without this guard a second call would overwrite money earned since the first.
    if (warmedup) return;
    warmedup = true;
    SetMoney(starting_money);
    SetPremiumCoins(starting_premiumCoins);
}

void Data_PlayerInfo::AddMoney(int amount) { SetMoney(pw::Saturating::Add(_money, amount)); }

void Data_PlayerInfo::AddPremiumCoins(int amount) { SetPremiumCoins(pw::Saturating::Add(_premiumCoins, amount)); }
