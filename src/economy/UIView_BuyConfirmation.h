#pragma once

#include <memory>

#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

namespace pw {
class Text;
}
class Data_InventoryManager;
class Data_PlayerInfo;
class Item;
class Slot_ShopItem;
class UIView_ShopInventory;

// The purchase dialog: the chosen item, the price it is sold for (beside the struck-out full price
// while a discount applies) and what the player will have left, and the purchase itself. When the
// player cannot afford the item the shop turns to its coin packs instead.
class UIView_BuyConfirmation final : public pw::ComponentOf<UIView_BuyConfirmation> {
public:
    std::shared_ptr<Data_PlayerInfo> playerData;
    std::shared_ptr<Data_InventoryManager> itemData;
    pw::Ref<UIView_ShopInventory> script_shopInventory;
    pw::Ref<pw::Text> Text_cost;
    // Shows the item being bought and holds it.
    pw::Ref<Slot_ShopItem> itemSlot;
    // Shown only while a discount applies.
    pw::Ref<pw::Text> Text_fullCost;
    pw::Ref<pw::Text> Text_remaining;

    // Fills the dialog and shows it (its named view when it has one).
    void Display(const std::shared_ptr<Item>& item);
    void Buy();
    void CloseWindow();

    void RemapReferences(const pw::CloneMap& map) override;

private:
    void Hide();
    // Writes the price, the struck-out full price and what will be left for `item` as they hold now.
    void ShowPrice(const Item& item);

    // What the dialog last told the player the item costs; a purchase charges only that.
    int shownPrice_ = -1;
};
