#pragma once

#include <vector>

#include "platform/runtime/Ref.h"
#include "screens/GameData.h"

namespace pw {
class Button;
class GameObject;
class Transform;
}
class C_UIWindow;
class IAPManager;
class RepUI;
class ShopTabStrip;
class Shopfront;
class TimeEvent;
class UIView_BuyConfirmation;
class UIView_ShopInventory;

// The shop page of the home screen: kind tabs over the item list (cheapest first, locked by level,
// discount badges and discounted prices), the countdown to the next discounts, the XP-boost offers, the
// coin-pack page with its highlights, and above them all the purchase dialog and the question before a
// large one-tap purchase.
struct ShopPage {
    pw::Ref<UIView_ShopInventory> shop;
    pw::Ref<UIView_BuyConfirmation> dialog;
    pw::Ref<IAPManager> iap;
    pw::Ref<Shopfront> front;
    pw::Ref<TimeEvent> discountCountdown;
    pw::Ref<ShopTabStrip> tabStrip;
    // "Tab_mod" … "Tab_coilhead" in shop order, then "Tab_Boosts" and "Tab_Coins".
    std::vector<pw::Ref<pw::Button>> tabs;
    pw::Ref<pw::GameObject> boostPage;

    // Builds the page inside `parent` (the page's body). `levelDisplay` is the screen's level badge,
    // which runs a bought XP boost; `pageWindow`, when given, opens the shop's front page each time it
    // opens.
    static ShopPage Build(pw::Transform& parent, const GameData& data, RepUI* levelDisplay, C_UIWindow* pageWindow);
    // What opening the page does: the front page back (first kind, highlights off) and the discount
    // countdown set up.
    void Opened() const;
};
