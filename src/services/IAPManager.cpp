/*
 * Connects a scene component to the platform's in-app store and turns confirmed purchases into
 * player currency. Start begins initialisation, and the store answers later through the listener
 * callbacks; until OnInitialized has stored the two shared pointers, buying, pricing and restoring
 * do nothing but log or return an empty text. Buying only sends a request: the coins are added in
 * ProcessPurchase, whose return value tells the store whether the purchase is finished or stays
 * pending.
 */
#include "services/IAPManager.h"

#include <array>

#include "core/Data_PlayerInfo.h"
#include "platform/runtime/Debug.h"
#include "platform/runtime/UIEventBus.h"
#include "services/Data_CoinPacks.h"

using pw::InAppStore;

// Static, so they outlive the component that received them; a later connector finds them set and
// skips a second initialisation.
std::shared_ptr<InAppStore::Controller> IAPManager::m_StoreController;
std::shared_ptr<InAppStore::Extensions> IAPManager::m_StoreExtensionProvider;

void IAPManager::Start() { InitializeStore(); }

// Hands the store a weak pointer, so being its listener does not keep this component alive.
std::weak_ptr<InAppStore::Listener> IAPManager::Self() {
    return std::static_pointer_cast<IAPManager>(SharedFromThisAny());
}

void IAPManager::InitializeStore() {
    if (IsInitialized()) {
        pw::Debug::Log("IAPManager: the store is already initialised");
        // The connector of an earlier screen is gone; this one answers the store from now on.
        InAppStore::AttachListener(Self());
        return;
    }
    // Only starts the work: IsInitialized turns true once OnInitialized has run. The ids
    // registered here must match the list in ProcessPurchase, which grants nothing for other ids.
    InAppStore::Initialize(Self(), {{kProductIDConsumable_1, InAppStore::ProductType::Consumable},
                                    {kProductIDConsumable_2, InAppStore::ProductType::Consumable},
                                    {kProductIDConsumable_3, InAppStore::ProductType::Consumable},
                                    {kProductIDConsumable_4, InAppStore::ProductType::Consumable}});
    pw::Debug::Log("IAPManager: store initialisation started");
}

// Both halves are required, because purchases and prices go through the controller while restoring
// goes through the extensions.
bool IAPManager::IsInitialized() const { return m_StoreController && m_StoreExtensionProvider; }

void IAPManager::BuyProductID(const std::string& productId) {
    if (!IsInitialized()) {
        pw::Debug::Log("BuyProductID FAIL. Not initialized.");
        return;
    }
    const InAppStore::Product* product = m_StoreController->WithID(productId);
    // WithID may give null for an id the store does not know, so the pointer is tested before the
    // availability flag.
    if (product && product->availableToPurchase) {
        pw::Debug::Log("Purchasing product: '" + product->id + "'");
        m_StoreController->InitiatePurchase(*product);
        return;
    }
    pw::Debug::Log("BuyProductID: FAIL. Not purchasing product, either is not found or is not available for purchase");
}

std::string IAPManager::ReturnIAPPrice(const std::string& productId) const {
    if (!IsInitialized()) return "";
    const InAppStore::Product* product = m_StoreController->WithID(productId);
    // An unknown product gives the same empty text as a store that is not ready, so callers cannot
    // tell the two apart.
    return product ? product->localizedPriceString : "";
}

void IAPManager::RestorePurchases() {
    if (!IsInitialized()) {
        pw::Debug::Log("RestorePurchases FAIL. Not initialized.");
        return;
    }
    const InAppStore::StorePlatform platform = InAppStore::Platform();
    if (platform != InAppStore::StorePlatform::ApplePhone && platform != InAppStore::StorePlatform::Desktop) {
        pw::Debug::Log(std::string("RestorePurchases FAIL. Not supported on this platform. Current = ") +
                       InAppStore::ToString(platform));
        return;
    }
    pw::Debug::Log("RestorePurchases started ...");
    // The callback captures nothing and only logs, so it stays valid even if this component is
    // gone when the store replies.
    m_StoreExtensionProvider->RestoreTransactions([](bool result) {
        pw::Debug::Log(std::string("RestorePurchases continuing: ") + (result ? "True" : "False") +
                       ". If no further messages, no purchases available to restore.");
    });
}

void IAPManager::OnInitialized(std::shared_ptr<InAppStore::Controller> controller,
                               std::shared_ptr<InAppStore::Extensions> extensions) {
    pw::Debug::Log("OnInitialized: PASS");
    m_StoreController = std::move(controller);
    m_StoreExtensionProvider = std::move(extensions);
}

void IAPManager::OnInitializeFailed(InAppStore::InitializationFailureReason reason) {
    pw::Debug::Log(std::string("OnInitializeFailed InitializationFailureReason:") + InAppStore::ToString(reason));
}

// Grants one purchase in three steps: match the id against the registered four, find its pack,
// then add the amount. For example, a PremiumCoins pack with amount 50 ends in AddPremiumCoins(50)
// and Complete.
InAppStore::PurchaseProcessingResult IAPManager::ProcessPurchase(const InAppStore::Product& product) {
    const std::array<const std::string*, 4> ids{&kProductIDConsumable_1, &kProductIDConsumable_2,
                                                &kProductIDConsumable_3, &kProductIDConsumable_4};
    bool recognised = false;
    for (const std::string* id : ids) recognised = recognised || product.id == *id;
    if (!recognised) {
        pw::Debug::Log("ProcessPurchase: FAIL. Unrecognized product: '" + product.id + "'");
        return InAppStore::PurchaseProcessingResult::Complete;
    }
    // The pointer leads into the asset's own vector, so it must not be kept beyond this call.
    const Data_CoinPacks::Pack* pack = coinPacks ? coinPacks->Find(product.id) : nullptr;
    if (!pack || !playerData) {
        // Paid for but nothing to grant it with: leave it with the store rather than lose it.
        pw::Debug::LogError("ProcessPurchase: no grant for '" + product.id +
                            "' (coin packs or player data missing); the purchase stays pending");
        return InAppStore::PurchaseProcessingResult::Pending;
    }
    pw::Debug::Log("ProcessPurchase: PASS. Product: '" + product.id + "'");
    if (pack->currency == Data_CoinPacks::Currency::PremiumCoins) {
        playerData->AddPremiumCoins(pack->amount);
    } else {
        playerData->AddMoney(pack->amount);
    }
    // Sent after the balance has changed, so that whoever refreshes on this event reads the new
    // amount.
    pw::UIEventBus::Send("Refresh_PlayerInfo");
    return InAppStore::PurchaseProcessingResult::Complete;
}

void IAPManager::OnPurchaseFailed(const InAppStore::Product& product, InAppStore::PurchaseFailureReason reason) {
    pw::Debug::Log("OnPurchaseFailed: FAIL. Product: '" + product.id +
                   "', PurchaseFailureReason: " + InAppStore::ToString(reason));
}
