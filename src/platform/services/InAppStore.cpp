/*
 * Sells products through a local store whose whole state sits in one StoreState, which the
 * stateless Controller and Extensions objects work on. Initialize posts Start, which matches the
 * game's definitions against the catalogue and gives the listener its controller. InitiatePurchase
 * opens an alert, and a Buy answer puts the purchase on the pending list before Deliver shows it
 * to the listener. Complete takes it off again, either when ProcessPurchase returns Complete or
 * through a later ConfirmPendingPurchase. Purchase failures and restore answers are posted, not
 * reported inside the call.
 */
#include "platform/services/InAppStore.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "platform/runtime/ContentReader.h"
#include "platform/runtime/Debug.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/Resources.h"
#include "platform/services/InAppStoreCatalogue.h"
#include "platform/services/NativeDialogs.h"

namespace pw {
namespace {

constexpr const char* kCataloguePath = "Shop/StoreCatalogue";

struct StoreState {
    // Set as soon as Initialize is called, while ready waits for Start to succeed; between the
    // two, purchases fail with PurchasingUnavailable.
    bool started = false;
    bool ready = false;
    std::weak_ptr<InAppStore::Listener> listener;
    std::vector<InAppStore::Product> products;
    std::shared_ptr<InAppStore::Controller> controller;
    std::shared_ptr<InAppStore::Extensions> extensions;
    // Paid for and not yet reported complete by a listener.
    std::vector<InAppStore::Product> pending;
    std::optional<std::string> onSheet;
    std::vector<std::string> completed;
    int transactions = 0;
    InAppStore::StorePlatform platform = InAppStore::StorePlatform::Desktop;
};

StoreState& State() {
    static StoreState state;
    return state;
}

// The pointer goes into the product list, so it is good only until Start refills the list or Reset
// replaces it. If an id was defined twice, the first entry wins.
InAppStore::Product* FindProduct(const std::string& id) {
    auto& products = State().products;
    const auto it = std::find_if(products.begin(), products.end(), [&](const auto& p) { return p.id == id; });
    return it == products.end() ? nullptr : &*it;
}

// An unknown or already completed transaction is ignored, so a listener may confirm inside
// ProcessPurchase and still return Complete.
void Complete(const std::string& transactionID) {
    auto& pending = State().pending;
    const auto it = std::find_if(pending.begin(), pending.end(), [&](const auto& p) { return p.transactionID == transactionID; });
    if (it == pending.end()) return;
    Debug::Log("InAppStore: purchase of '" + it->id + "' complete (" + transactionID + ")");
    State().completed.push_back(it->id);
    // The erase has to stay last: ConfirmPendingPurchase passes the ID by reference from this very
    // entry, so the reference dies with it.
    pending.erase(it);
}

// Hands one paid purchase to the listener; without a listener it waits for the next one.
void Deliver(InAppStore::Product purchase) {
    const auto listener = State().listener.lock();
    if (!listener) {
        Debug::LogWarning("InAppStore: no listener for the purchase of '" + purchase.id + "'; it stays pending");
        return;
    }
    // Pending is the starting value so that a callback which yields no result leaves the purchase
    // on the list.
    InAppStore::PurchaseProcessingResult result = InAppStore::PurchaseProcessingResult::Pending;
    Dispatch("store purchase", [&] { result = listener->ProcessPurchase(purchase); });
    if (result == InAppStore::PurchaseProcessingResult::Complete) Complete(purchase.transactionID);
}

void DeliverAllPending() {
    // A snapshot: completing a purchase changes the list.
    const std::vector<InAppStore::Product> pending = State().pending;
    for (const auto& purchase : pending) Deliver(purchase);
}

void Fail(InAppStore::Product product, InAppStore::PurchaseFailureReason reason) {
    // The product is held by value because the task outlives the call. The listener is looked up
    // when the task runs, so a replacement attached meanwhile gets the news.
    Engine::Instance().Post([product = std::move(product), reason] {
        Debug::Log(std::string("InAppStore: purchase of '") + product.id + "' failed: " + InAppStore::ToString(reason));
        if (const auto listener = State().listener.lock()) listener->OnPurchaseFailed(product, reason);
    });
}

void InitializeFailed(InAppStore::InitializationFailureReason reason) {
    // A failed start may be tried again.
    State().started = false;
    // The started flag is already cleared here, so the listener may call Initialize again from
    // inside this callback.
    if (const auto listener = State().listener.lock()) listener->OnInitializeFailed(reason);
}

void Start(const std::vector<InAppStore::ProductDefinition>& definitions) {
    std::shared_ptr<InAppStoreCatalogue> catalogue;
    try {
        catalogue = Resources::Load<InAppStoreCatalogue>(kCataloguePath);
    } catch (const ContentError& e) {
        Debug::LogError(std::string("InAppStore: the store catalogue cannot be read: ") + e.what());
        InitializeFailed(InAppStore::InitializationFailureReason::PurchasingUnavailable);
        return;
    }
    StoreState& s = State();
    s.products.clear();
    for (const auto& definition : definitions) {
        InAppStore::Product product;
        product.id = definition.id;
        product.type = definition.type;
        if (const auto* entry = catalogue->Find(definition.id)) {
            product.localizedTitle = entry->title;
            product.localizedPriceString = entry->price;
            product.availableToPurchase = true;
        } else {
            Debug::LogWarning("InAppStore: the product '" + definition.id + "' is not sold by the store (" +
                              kCataloguePath + ")");
        }
        // Products the catalogue lacks are kept too, marked unavailable: WithID finds them, but
        // buying one fails with ProductUnavailable.
        s.products.push_back(std::move(product));
    }
    // One sellable product is enough: with two definitions and one catalogue entry the store
    // starts, while an empty definition list fails here.
    const bool any = std::any_of(s.products.begin(), s.products.end(), [](const auto& p) { return p.availableToPurchase; });
    if (!any) {
        InitializeFailed(InAppStore::InitializationFailureReason::NoProductsAvailable);
        return;
    }
    // Must come before OnInitialized, or a purchase begun inside that callback would be refused as
    // PurchasingUnavailable.
    s.ready = true;
    s.controller = std::make_shared<InAppStore::Controller>();
    s.extensions = std::make_shared<InAppStore::Extensions>();
    if (const auto listener = s.listener.lock()) listener->OnInitialized(s.controller, s.extensions);
    DeliverAllPending();
}

} // namespace

const InAppStore::Product* InAppStore::Controller::WithID(const std::string& id) const { return FindProduct(id); }

const std::vector<InAppStore::Product>& InAppStore::Controller::All() const { return State().products; }

void InAppStore::Controller::InitiatePurchase(const Product& requested) {
    StoreState& s = State();
    const Product* product = FindProduct(requested.id);
    if (!s.ready) {
        Fail(requested, PurchaseFailureReason::PurchasingUnavailable);
        return;
    }
    if (!product || !product->availableToPurchase) {
        Fail(requested, PurchaseFailureReason::ProductUnavailable);
        return;
    }
    // This blocks a second sheet, not a second purchase: a product paid for but still pending can
    // be bought again.
    if (s.onSheet) {
        Fail(*product, PurchaseFailureReason::ExistingPurchasePending);
        return;
    }
    s.onSheet = product->id;
    const std::string id = product->id;
    // The button order must match kCancelButton and kBuyButton: Buy is second, index 1. The lambda
    // takes the id, not the pointer, since the list may change while the sheet is open.
    NativeDialogs::ShowAlert(kConfirmTitle, product->localizedTitle + "\n" + product->localizedPriceString,
                             {"Cancel", "Buy"}, [id](int answer) {
                                 StoreState& state = State();
                                 // Cleared before anything is delivered, so ProcessPurchase can
                                 // itself start the next purchase.
                                 state.onSheet.reset();
                                 const Product* chosen = FindProduct(id);
                                 if (!chosen) return;
                                 if (answer != kBuyButton) {
                                     Fail(*chosen, PurchaseFailureReason::UserCancelled);
                                     return;
                                 }
                                 Product purchase = *chosen;
                                 // The ID, local-1 for the first purchase and local-2 for the
                                 // next, goes on a copy; the listed product keeps none.
                                 purchase.transactionID = "local-" + std::to_string(++state.transactions);
                                 // Listed before delivery, because Complete searches this list and
                                 // an undelivered purchase waits in it.
                                 state.pending.push_back(purchase);
                                 Deliver(std::move(purchase));
                             });
}

void InAppStore::Controller::ConfirmPendingPurchase(const Product& product) {
    auto& pending = State().pending;
    const auto it = std::find_if(pending.begin(), pending.end(), [&](const auto& p) {
        // An empty transaction ID, as on products from WithID, matches the oldest pending purchase
        // of that product: with local-1 and local-2 waiting, local-1 is confirmed.
        return p.id == product.id && (product.transactionID.empty() || p.transactionID == product.transactionID);
    });
    if (it == pending.end()) {
        Debug::LogWarning("InAppStore: no pending purchase of '" + product.id + "' to confirm");
        return;
    }
    Complete(it->transactionID);
}

void InAppStore::Extensions::RestoreTransactions(std::function<void(bool)> callback) {
    // Readiness and platform are read when the task runs, so a restore requested before Start has
    // finished can still succeed.
    Engine::Instance().Post([callback = std::move(callback)] {
        // Only consumables are sold, so a restore finds nothing to hand back.
        const bool ran = State().ready && State().platform != StorePlatform::AndroidPhone;
        Debug::Log(std::string("InAppStore: restore ") + (ran ? "ran; nothing to restore" : "not available"));
        if (callback) callback(ran);
    });
}

void InAppStore::Initialize(std::weak_ptr<Listener> listener, std::vector<ProductDefinition> products) {
    StoreState& s = State();
    if (s.started) {
        Debug::LogWarning("InAppStore: the store is already started; the new listener takes over");
        AttachListener(std::move(listener));
        return;
    }
    // Set here rather than in Start, so a second Initialize before the posted task runs just swaps
    // the listener; its product list is dropped.
    s.started = true;
    s.listener = std::move(listener);
    Debug::Log("InAppStore: starting with " + std::to_string(products.size()) + " products");
    Engine::Instance().Post([products = std::move(products)] { Start(products); });
}

void InAppStore::AttachListener(std::weak_ptr<Listener> listener) {
    State().listener = std::move(listener);
    Engine::Instance().Post([] {
        if (State().ready) DeliverAllPending();
    });
}

InAppStore::StorePlatform InAppStore::Platform() { return State().platform; }

void InAppStore::SetPlatform(StorePlatform platform) { State().platform = platform; }

const char* InAppStore::ToString(StorePlatform platform) {
    switch (platform) {
    case StorePlatform::Desktop: return "Desktop";
    case StorePlatform::ApplePhone: return "ApplePhone";
    case StorePlatform::AndroidPhone: return "AndroidPhone";
    }
    return "Desktop";
}

const char* InAppStore::ToString(InitializationFailureReason reason) {
    switch (reason) {
    case InitializationFailureReason::PurchasingUnavailable: return "PurchasingUnavailable";
    case InitializationFailureReason::NoProductsAvailable: return "NoProductsAvailable";
    }
    return "PurchasingUnavailable";
}

const char* InAppStore::ToString(PurchaseFailureReason reason) {
    switch (reason) {
    case PurchaseFailureReason::PurchasingUnavailable: return "PurchasingUnavailable";
    case PurchaseFailureReason::ExistingPurchasePending: return "ExistingPurchasePending";
    case PurchaseFailureReason::ProductUnavailable: return "ProductUnavailable";
    case PurchaseFailureReason::UserCancelled: return "UserCancelled";
    }
    return "UserCancelled";
}

const std::vector<std::string>& InAppStore::CompletedPurchases() { return State().completed; }

bool InAppStore::HasPendingPurchases() { return !State().pending.empty(); }

// Also puts the platform back to Desktop and restarts the transaction numbers at 1.
void InAppStore::Reset() { State() = StoreState{}; }

} // namespace pw
