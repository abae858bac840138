#pragma once

#include <array>
#include <memory>

#include "displays/InventoryDisplayBase.h"

namespace pw {
class GameObject;
class Text;
}
class Data_PlayerInfo;
class Data_Time;
class IAPManager;
class RepUI;
class TimeEvent;
class UIBlink;
class UIView_BuyConfirmation;
class UIView_SpendConfirmation;
class XPBoost;

// The shop: the catalogue of one kind, cheapest first, for coins or premium coins; the page of coin
// packs when the player runs short; the XP-boost offers; and the countdown to the next discounts.
// The catalogue and inventory store is the list's own `itemData`.
class UIView_ShopInventory final : public pw::ComponentOf<UIView_ShopInventory, InventoryDisplayBase> {
public:
    pw::Ref<UIView_BuyConfirmation> Script_BuyConfirmation;
    std::shared_ptr<Data_PlayerInfo> playerData;
    // Runs the XP boost.
    pw::Ref<RepUI> LevelDisplay;
    pw::Ref<TimeEvent> nextDiscount;
    // Holds nextDiscountDate.
    std::shared_ptr<Data_Time> timeDataManager;
    pw::Ref<pw::GameObject> ScrollView_Default;
    pw::Ref<pw::GameObject> ScrollView_Custom;
    // The store prices of "vcoins_1", "vcoins_2", "vcoins_3" and "coins_1", in that order.
    std::array<pw::Ref<pw::Text>, 4> IAPTexts;
    // Entry 0 highlights the coin pack, 1 to 3 the premium packs.
    std::array<pw::Ref<UIBlink>, 4> IAPBlink;
    pw::Ref<IAPManager> iapManager;
    // Asks before a boost that takes a large share of the player's money; without it boosts are
    // bought at once.
    pw::Ref<UIView_SpendConfirmation> Script_SpendConfirmation;

    void Awake() override;

    using InventoryDisplayBase::DisplayAllItems;
    // Every shop item of `similarItem`'s kind, cheapest first.
    void DisplayAllItems(const std::shared_ptr<Item>& similarItem) override;
    // Opens the purchase dialog for the entry on `slot`.
    void SelectItemSlot(pw::GameObject& slot) override;
    void DisplayCustomStage();
    void StartHighlight_Coin();
    void StartHighlight_Vcoin();
    void StopAllBlinking();
    void BuyXPBoost(const std::shared_ptr<XPBoost>& boost);
    void SetUp_Discounts();
    void CheckDiscountState();
    void SaveNextDiscountDate();

    // The exchange sort the shop lists with: ascending price, ties in the order this procedure leaves.
    static void SortByPrice(ItemList& items);

    void RemapReferences(const pw::CloneMap& map) override;

private:
    // Charges a boost already found affordable and starts it.
    void StartXPBoost(const std::shared_ptr<XPBoost>& boost);
};
