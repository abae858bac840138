/*
 * Holds a purchase back until the player answers, or runs it at once when no question is needed.
 * Ask stores the callback in pending_, A_Yes runs it and A_No drops it.
 */
#include "economy/UIView_SpendConfirmation.h"

#include <utility>

#include "core/Item.h"
#include "economy/ShopPrice.h"
#include "platform/runtime/Debug.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIView.h"

// With a balance of 100, a price of 20 gives 100 > 100 and does not ask, while 21 gives 105 > 100
// and does. The product is computed as long long so that a large price cannot overflow int.
bool UIView_SpendConfirmation::NeedsAsking(int price, int balance) {
    return price > 0 && price <= balance && static_cast<long long>(price) * kAskAboveShareOf > balance;
}

void UIView_SpendConfirmation::Ask(const std::shared_ptr<Item>& item, std::function<void()> purchase) {
    if (!item || !purchase) return;
    if (!playerData) {
        pw::Debug::LogError("UIView_SpendConfirmation.Ask: " + gameObject().name + " has no playerData; buying without asking");
        purchase();
        return;
    }
    const int price = ShopPrice::Charged(*item);
    const int balance = ShopPrice::Balance(*item, *playerData);
    if (!NeedsAsking(price, balance)) {
        purchase();
        return;
    }
    pending_ = std::move(purchase);
    if (Text_Item) Text_Item->text = item->name;
    if (Text_Price) Text_Price->text = ShopPrice::Amount(*item, price);
    if (Text_Remaining) Text_Remaining->text = ShopPrice::Amount(*item, balance - price);
    pw::UIView::ShowOn(gameObject());
}

void UIView_SpendConfirmation::A_Yes() {
    // Emptying pending_ first means a second Yes finds nothing to run. Hiding before the call lets
    // the purchase open this dialog again.
    std::function<void()> purchase = std::exchange(pending_, nullptr);
    Hide();
    if (purchase) purchase();
}

void UIView_SpendConfirmation::A_No() {
    pending_ = nullptr;
    Hide();
}

void UIView_SpendConfirmation::Hide() {
    pw::UIView::HideOn(gameObject());
}

void UIView_SpendConfirmation::RemapReferences(const pw::CloneMap& map) {
    map.Remap(Text_Item);
    map.Remap(Text_Price);
    map.Remap(Text_Remaining);
}
