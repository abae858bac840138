/*
 * Shows what one item costs and carries out its purchase. Display puts the item into itemSlot and
 * shows it with a price kept in shownPrice_; Buy takes the item back from that slot and goes on
 * only while a freshly computed price still equals the one shown. A purchase then puts a clone
 * into the inventory, takes the money, sends a refresh event and has the shop list the same kind
 * of item again.
 */
#include "economy/UIView_BuyConfirmation.h"

#include <string>

#include "core/Data_InventoryManager.h"
#include "core/Data_PlayerInfo.h"
#include "economy/ShopPrice.h"
#include "economy/Slot_ShopItem.h"
#include "economy/UIView_ShopInventory.h"
#include "notifications/Notification_v2.h"
#include "platform/runtime/Debug.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/UIEventBus.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIView.h"

void UIView_BuyConfirmation::Display(const std::shared_ptr<Item>& item) {
    if (!item) return;
    pw::Debug::Log("Buy " + item->name);
    if (itemSlot) itemSlot->Assign(item);
    ShowPrice(*item);
    pw::UIView::ShowOn(gameObject());
}

void UIView_BuyConfirmation::ShowPrice(const Item& item) {
    shownPrice_ = ShopPrice::Charged(item);
    if (Text_cost) Text_cost->text = std::to_string(shownPrice_);
    if (Text_fullCost) {
        Text_fullCost->text = std::to_string(ShopPrice::Full(item));
        Text_fullCost->gameObject().SetActive(ShopPrice::Discounted(item));
    }
    if (Text_remaining && playerData) {
        // The difference is negative when the money falls short: a balance of 100 and a price of
        // 150 give -50 and the text "Not enough". Exactly 0 left still counts as affordable, in
        // step with the balance < price test in Buy.
        const int left = ShopPrice::Balance(item, *playerData) - shownPrice_;
        Text_remaining->text = left >= 0 ? ShopPrice::Amount(item, left) : "Not enough";
    }
}

void UIView_BuyConfirmation::Buy() {
    const std::shared_ptr<Item> item = itemSlot ? itemSlot->GetItem() : nullptr;
    if (!item) return;
    if (!playerData || !itemData) {
        pw::Debug::LogError("UIView_BuyConfirmation.Buy: " + gameObject().name + " has no playerData or itemData");
        return;
    }
    const int price = ShopPrice::Charged(*item);
    if (price != shownPrice_) {
        // The deals changed while the dialog was open (a new day's discounts, a reload): the player
        // sees the price that now holds and decides again, so nothing is charged that was not shown.
        pw::Debug::Log("The price of " + item->name + " changed to " + std::to_string(price) + " while the purchase dialog was open");
        ShowPrice(*item);
        return;
    }
    Hide();
    const bool premium = ShopPrice::Premium(*item);
    // This one reading serves both the test and the subtraction further down, so code added in
    // between must not change the player's money, or that change would be overwritten.
    const int balance = ShopPrice::Balance(*item, *playerData);
    if (balance < price) {
        if (UIView_ShopInventory* shop = script_shopInventory.Get()) {
            shop->DisplayCustomStage();
            if (premium) shop->StartHighlight_Vcoin();
            else shop->StartHighlight_Coin();
        }
        return;
    }
    const std::string kind = ToString(item->type);
    if (!itemData->inventoryItems.Find(kind)) {
        // Charging for an item that has nowhere to go would take the money and give nothing.
        pw::Debug::LogError("UIView_BuyConfirmation.Buy: the inventory has no list for " + kind + "; nothing bought");
        return;
    }
    // The inventory receives its own object. The item from the slot is only used afterwards to
    // tell the shop which kind to list.
    const std::shared_ptr<Item> bought = item->Clone();
    itemData->AddItem_Inventory(bought);
    if (premium) playerData->SetPremiumCoins(balance - price);
    else playerData->SetMoney(balance - price);
    pw::UIEventBus::Send("Refresh_PlayerInfo");
    if (Notification_v2* notifications = Notification_v2::instance.Get()) {
        notifications->QueueNotification(bought, Notification_v2::NotificationType::bought);
    }
    if (UIView_ShopInventory* shop = script_shopInventory.Get()) shop->DisplayAllItems(item);
}

void UIView_BuyConfirmation::CloseWindow() {
    Hide();
    const std::shared_ptr<Item> item = itemSlot ? itemSlot->GetItem() : nullptr;
    if (!item) return;
    // Besides refreshing the list, this call switches the shop from the coin packs back to the
    // default scroll view.
    if (UIView_ShopInventory* shop = script_shopInventory.Get()) shop->DisplayAllItems(item);
}

void UIView_BuyConfirmation::Hide() {
    pw::UIView::HideOn(gameObject());
}

void UIView_BuyConfirmation::RemapReferences(const pw::CloneMap& map) {
    map.Remap(script_shopInventory);
    map.Remap(Text_cost);
    map.Remap(itemSlot);
    map.Remap(Text_fullCost);
    map.Remap(Text_remaining);
}
