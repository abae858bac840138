#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace pw {

// The in-app store, run locally. The game registers its product ids; the store looks them up in its
// own catalogue (content "Shop/StoreCatalogue": titles and localised price texts) and answers on a
// later frame, as a real store would. A purchase shows the store's confirmation sheet (a platform
// alert the player confirms or cancels); a confirmed purchase is handed to the listener to process.
// A purchase the listener leaves pending stays with the store and is handed over again whenever a
// listener is attached, so coins paid for are never lost to a screen change.
class InAppStore final {
public:
    // Consumables can be bought any number of times; the local store sells nothing else.
    enum class ProductType { Consumable };
    enum class InitializationFailureReason { PurchasingUnavailable, NoProductsAvailable };
    enum class PurchaseFailureReason { PurchasingUnavailable, ExistingPurchasePending, ProductUnavailable, UserCancelled };
    enum class PurchaseProcessingResult { Complete, Pending };
    // Which store front the app runs against; restoring purchases is an Apple and desktop feature.
    enum class StorePlatform { Desktop, ApplePhone, AndroidPhone };

    struct ProductDefinition {
        std::string id;
        ProductType type = ProductType::Consumable;
    };

    struct Product {
        std::string id;
        ProductType type = ProductType::Consumable;
        std::string localizedTitle;
        std::string localizedPriceString;
        bool availableToPurchase = false;
        // Set while a purchase of the product is being processed.
        std::string transactionID;
    };

    // Buying and confirming; handed to the listener once the store is ready.
    class Controller final {
    public:
        // The product with exactly that id, or null.
        const Product* WithID(const std::string& id) const;
        const std::vector<Product>& All() const;
        void InitiatePurchase(const Product& product);
        // Finishes a purchase the listener had left pending.
        void ConfirmPendingPurchase(const Product& product);
    };

    // The platform extensions (restoring purchases).
    class Extensions final {
    public:
        // Answers on a later frame with whether the restore ran; consumables are never restored.
        void RestoreTransactions(std::function<void(bool)> callback);
    };

    // The store's four callbacks. Implemented by the game's store connector.
    class Listener {
    public:
        virtual ~Listener() = default;
        virtual void OnInitialized(std::shared_ptr<Controller> controller, std::shared_ptr<Extensions> extensions) = 0;
        virtual void OnInitializeFailed(InitializationFailureReason reason) = 0;
        virtual PurchaseProcessingResult ProcessPurchase(const Product& product) = 0;
        virtual void OnPurchaseFailed(const Product& product, PurchaseFailureReason reason) = 0;
    };

    // Starts the store; the listener hears of the outcome on the next frame. The store keeps only a
    // weak hold on it.
    static void Initialize(std::weak_ptr<Listener> listener, std::vector<ProductDefinition> products);
    // Replaces the listener of a started store (a later screen's connector); pending purchases are
    // handed to it on the next frame.
    static void AttachListener(std::weak_ptr<Listener> listener);

    static StorePlatform Platform();
    static void SetPlatform(StorePlatform platform);
    static const char* ToString(StorePlatform platform);
    static const char* ToString(InitializationFailureReason reason);
    static const char* ToString(PurchaseFailureReason reason);

    // The confirmation sheet's texts and buttons, for the overlay and for tests.
    static constexpr const char* kConfirmTitle = "Confirm Purchase";
    static constexpr int kCancelButton = 0;
    static constexpr int kBuyButton = 1;

    // The product ids of the purchases completed in this run, in order (diagnostics and tests).
    static const std::vector<std::string>& CompletedPurchases();
    static bool HasPendingPurchases();
    // Forgets the started store, its listener and its purchases (a fresh run in tests).
    static void Reset();
};

} // namespace pw
