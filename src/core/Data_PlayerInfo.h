#pragma once

#include "platform/runtime/DataAsset.h"

// The player's money for the run. Starting values are applied once per run; a loaded save then
// overwrites them.
class Data_PlayerInfo final : public pw::DataAsset {
public:
    int starting_money = 0;
    int starting_premiumCoins = 0;

    int Money() const { return _money; }
    void SetMoney(int value) { _money = value; }
    int PremiumCoins() const { return _premiumCoins; }
    void SetPremiumCoins(int value) { _premiumCoins = value; }
    // Earnings: a balance at the largest int stays there instead of wrapping to a negative one.
    void AddMoney(int amount);
    void AddPremiumCoins(int amount);

    bool warmedup = false;

    void Read(const pw::ContentReader& reader) override;
    void OnEnable() override;
    void OnBeforeSerialize() override;
    void Warmup() override;

private:
    int _money = 0;
    int _premiumCoins = 0;
};
