#pragma once

#include <functional>
#include <memory>

#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

namespace pw {
class Text;
}
class Data_PlayerInfo;
class Item;

// The question before a purchase that takes a large share of the player's money and cannot be
// undone: the item, its price and what will be left, Yes or No. Small purchases, and those the
// player cannot afford (the purchase itself refuses them), go ahead without asking.
class UIView_SpendConfirmation final : public pw::ComponentOf<UIView_SpendConfirmation> {
public:
    // Spending more than a balance's share of 1 / kAskAboveShareOf asks first.
    static constexpr int kAskAboveShareOf = 5;

    std::shared_ptr<Data_PlayerInfo> playerData;
    pw::Ref<pw::Text> Text_Item;
    pw::Ref<pw::Text> Text_Price;
    pw::Ref<pw::Text> Text_Remaining;

    static bool NeedsAsking(int price, int balance);

    // Runs `purchase` now, or once the player answers Yes.
    void Ask(const std::shared_ptr<Item>& item, std::function<void()> purchase);
    bool Asking() const { return static_cast<bool>(pending_); }
    void A_Yes();
    // Also the back action.
    void A_No();

    void RemapReferences(const pw::CloneMap& map) override;

private:
    void Hide();

    std::function<void()> pending_;
};
