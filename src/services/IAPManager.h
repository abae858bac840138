#pragma once

#include <memory>
#include <string>

#include "platform/runtime/Component.h"
#include "platform/services/InAppStore.h"

class Data_CoinPacks;
class Data_PlayerInfo;

// The game's connection to the in-app store: registers the four coin packs, buys them on request,
// grants their coins once the store confirms a purchase, and hands the store's price texts to the
// shop.
class IAPManager final : public pw::ComponentOf<IAPManager>, public pw::InAppStore::Listener {
public:
    // Shared by every connector of the run: the store is started once.
    static std::shared_ptr<pw::InAppStore::Controller> m_StoreController;
    static std::shared_ptr<pw::InAppStore::Extensions> m_StoreExtensionProvider;
    static inline const std::string kProductIDConsumable_1 = "vcoins_1";
    static inline const std::string kProductIDConsumable_2 = "vcoins_2";
    static inline const std::string kProductIDConsumable_3 = "vcoins_3";
    static inline const std::string kProductIDConsumable_4 = "coins_1";

    std::shared_ptr<Data_PlayerInfo> playerData;
    // What each pack grants.
    std::shared_ptr<Data_CoinPacks> coinPacks;

    void Start() override;

    void InitializeStore();
    bool IsInitialized() const;
    void BuyConsumable_1() { BuyProductID(kProductIDConsumable_1); }
    void BuyConsumable_2() { BuyProductID(kProductIDConsumable_2); }
    void BuyConsumable_3() { BuyProductID(kProductIDConsumable_3); }
    void BuyConsumable_4() { BuyProductID(kProductIDConsumable_4); }
    void BuyProductID(const std::string& productId);
    // Empty until the store is ready.
    std::string ReturnIAPPrice(const std::string& productId) const;
    void RestorePurchases();

    void OnInitialized(std::shared_ptr<pw::InAppStore::Controller> controller,
                       std::shared_ptr<pw::InAppStore::Extensions> extensions) override;
    void OnInitializeFailed(pw::InAppStore::InitializationFailureReason reason) override;
    pw::InAppStore::PurchaseProcessingResult ProcessPurchase(const pw::InAppStore::Product& product) override;
    void OnPurchaseFailed(const pw::InAppStore::Product& product, pw::InAppStore::PurchaseFailureReason reason) override;

private:
    std::weak_ptr<pw::InAppStore::Listener> Self();
};
