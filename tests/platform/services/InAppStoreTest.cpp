/*
 * Plays the in-app store from start to finished purchase, with a listener that records each
 * callback as a line of text. Initialize answers on a later frame and hands the listener a
 * controller, which then starts purchases. A purchase opens a native confirmation sheet, and the
 * answer to that sheet decides which callback follows. The store and the dialogs are static, so
 * both are reset before and after each test.
 */
#include "platform/services/InAppStore.h"

#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/Debug.h"
#include "platform/services/NativeDialogs.h"
#include "progression/TempContent.h"
#include "support/RuntimeTest.h"

using pw::InAppStore;

namespace {

// Writes down every callback and answers purchases as told.
class RecordingListener final : public InAppStore::Listener {
public:
    void OnInitialized(std::shared_ptr<InAppStore::Controller> c, std::shared_ptr<InAppStore::Extensions> e) override {
        // The controller and extensions arrive here and nowhere else, so tests may use them only
        // after the ready call.
        controller = std::move(c);
        extensions = std::move(e);
        calls.push_back("ready");
    }
    void OnInitializeFailed(InAppStore::InitializationFailureReason reason) override {
        calls.push_back(std::string("failed ") + InAppStore::ToString(reason));
    }
    InAppStore::PurchaseProcessingResult ProcessPurchase(const InAppStore::Product& product) override {
        calls.push_back("process " + product.id);
        // Complete finishes the purchase at once; Pending leaves it open until the controller
        // confirms it.
        return answer;
    }
    void OnPurchaseFailed(const InAppStore::Product& product, InAppStore::PurchaseFailureReason reason) override {
        calls.push_back("purchase failed " + product.id + " " + InAppStore::ToString(reason));
    }

    std::shared_ptr<InAppStore::Controller> controller;
    std::shared_ptr<InAppStore::Extensions> extensions;
    std::vector<std::string> calls;
    InAppStore::PurchaseProcessingResult answer = InAppStore::PurchaseProcessingResult::Complete;
};

const std::vector<InAppStore::ProductDefinition> kPacks{
    {"vcoins_1", InAppStore::ProductType::Consumable}, {"vcoins_2", InAppStore::ProductType::Consumable},
    {"vcoins_3", InAppStore::ProductType::Consumable}, {"coins_1", InAppStore::ProductType::Consumable}};

} // namespace

class InAppStoreTest : public RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        InAppStore::Reset();
        pw::NativeDialogs::Reset();
    }
    void TearDown() override {
        InAppStore::Reset();
        pw::NativeDialogs::Reset();
        RuntimeTest::TearDown();
    }

    // Starts the store with the four packs and lets its answer arrive.
    void StartStore() {
        InAppStore::Initialize(listener, kPacks);
        EXPECT_TRUE(listener->calls.empty()) << "the store answers on a later frame";
        Frames(1);
        ASSERT_EQ(listener->calls, std::vector<std::string>{"ready"});
        // Clearing the ready entry lets each test compare the calls with its own events alone.
        listener->calls.clear();
    }

    // WithID gives null for an id that was not passed to Initialize, and the result is
    // dereferenced unchecked, so call this after StartStore and with an id from kPacks.
    void Buy(const std::string& id) { listener->controller->InitiatePurchase(*listener->controller->WithID(id)); }

    std::shared_ptr<RecordingListener> listener = std::make_shared<RecordingListener>();
};

TEST_F(InAppStoreTest, ProductsCarryTheCataloguePricesAndUnknownIdsAreNotForSale) {
    TempContent content;
    // The temporary catalogue sells one product, so the second id requested below has no entry to
    // match.
    content.Write("Shop/StoreCatalogue", R"({"class": "InAppStoreCatalogue", "products": [
        {"id": "vcoins_1", "title": "Pouch", "price": "1,09 €"}]})");
    pw::LogCapture log;
    InAppStore::Initialize(listener, {{"vcoins_1"}, {"VCOINS_2"}});
    Frames(1);
    ASSERT_EQ(listener->calls, std::vector<std::string>{"ready"});
    const InAppStore::Product* pouch = listener->controller->WithID("vcoins_1");
    ASSERT_NE(pouch, nullptr);
    EXPECT_EQ(pouch->localizedPriceString, "1,09 €");
    EXPECT_EQ(pouch->localizedTitle, "Pouch");
    EXPECT_TRUE(pouch->availableToPurchase);
    const InAppStore::Product* unknown = listener->controller->WithID("VCOINS_2");
    // An id that was requested but is not sold still gets a product, marked unavailable and
    // without a price. An id that was never requested gives null, as the last check shows.
    ASSERT_NE(unknown, nullptr);
    EXPECT_FALSE(unknown->availableToPurchase);
    EXPECT_EQ(unknown->localizedPriceString, "");
    EXPECT_TRUE(log.Contains("'VCOINS_2' is not sold by the store"));
    EXPECT_EQ(listener->controller->WithID("vcoins_2"), nullptr) << "ids are matched exactly";
}

TEST_F(InAppStoreTest, StartFailsWithoutACatalogueOrWithoutAnyProductForSale) {
    {
        // Nothing is written into this temporary content, so there is no catalogue to read. The
        // inner scope ends its life before the second start, which needs the regular catalogue
        // again.
        TempContent content;
        pw::LogCapture log;
        InAppStore::Initialize(listener, kPacks);
        Frames(1);
        EXPECT_EQ(listener->calls, std::vector<std::string>{"failed PurchasingUnavailable"});
        EXPECT_FALSE(log.Errors().empty()) << "the unreadable catalogue is reported";
    }
    listener->calls.clear();
    // This time the catalogue can be read, but it does not sell the one id asked for, which gives
    // a different reason for the failure.
    InAppStore::Initialize(listener, {{"gold_bars"}});
    Frames(1);
    EXPECT_EQ(listener->calls, std::vector<std::string>{"failed NoProductsAvailable"}) << "a failed start can be retried";
}

TEST_F(InAppStoreTest, TheConfirmationSheetBuysOrCancels) {
    StartStore();
    Buy("vcoins_2");
    // The sheet is read before it is answered, while it is still the current alert.
    const pw::NativeAlert* sheet = pw::NativeDialogs::CurrentAlert();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->title, InAppStore::kConfirmTitle);
    EXPECT_NE(sheet->message.find("$2.99"), std::string::npos) << sheet->message;
    EXPECT_EQ(sheet->buttons, (std::vector<std::string>{"Cancel", "Buy"}));
    EXPECT_TRUE(listener->calls.empty()) << "nothing happens before the player answers";

    // The purchase is processed inside Answer; no frame has to pass before the listener hears of
    // it.
    pw::NativeDialogs::Answer(InAppStore::kBuyButton);
    EXPECT_EQ(listener->calls, std::vector<std::string>{"process vcoins_2"});
    EXPECT_EQ(InAppStore::CompletedPurchases(), std::vector<std::string>{"vcoins_2"});
    EXPECT_FALSE(InAppStore::HasPendingPurchases());

    listener->calls.clear();
    Buy("coins_1");
    pw::NativeDialogs::Answer(InAppStore::kCancelButton);
    Frames(1);
    EXPECT_EQ(listener->calls, std::vector<std::string>{"purchase failed coins_1 UserCancelled"});
    // The count of 1 is the earlier vcoins_2 purchase, so cancelling added nothing.
    EXPECT_EQ(InAppStore::CompletedPurchases().size(), 1u);
}

TEST_F(InAppStoreTest, OnePurchaseAtATime) {
    StartStore();
    Buy("vcoins_1");
    // The first sheet is still open, so this request is turned down through the failure callback
    // and the first purchase goes on undisturbed.
    Buy("vcoins_3");
    Frames(1);
    EXPECT_EQ(listener->calls, std::vector<std::string>{"purchase failed vcoins_3 ExistingPurchasePending"});
    pw::NativeDialogs::Answer(InAppStore::kBuyButton);
    EXPECT_FALSE(pw::NativeDialogs::HasAlert()) << "the refused purchase showed no second sheet";
    EXPECT_EQ(InAppStore::CompletedPurchases(), std::vector<std::string>{"vcoins_1"});
}

TEST_F(InAppStoreTest, APendingPurchaseWaitsForItsConfirmation) {
    StartStore();
    // Set before the sheet is answered, because ProcessPurchase returns this value during Answer.
    listener->answer = InAppStore::PurchaseProcessingResult::Pending;
    Buy("vcoins_1");
    pw::NativeDialogs::Answer(InAppStore::kBuyButton);
    EXPECT_TRUE(InAppStore::HasPendingPurchases());
    EXPECT_TRUE(InAppStore::CompletedPurchases().empty());
    // Confirming moves the purchase from pending to completed without calling the listener again.
    listener->controller->ConfirmPendingPurchase(*listener->controller->WithID("vcoins_1"));
    EXPECT_FALSE(InAppStore::HasPendingPurchases());
    EXPECT_EQ(InAppStore::CompletedPurchases(), std::vector<std::string>{"vcoins_1"});
}

// A connector that goes with its screen while the sheet is open must not cost the player the purchase.
TEST_F(InAppStoreTest, APurchaseWithoutListenerIsHandedToTheNextOne) {
    StartStore();
    Buy("vcoins_3");
    // This drops the last reference the test holds. The store must not keep the listener alive
    // itself, or the purchase would still be delivered to it.
    listener.reset();
    pw::NativeDialogs::Answer(InAppStore::kBuyButton);
    EXPECT_TRUE(InAppStore::HasPendingPurchases());

    auto next = std::make_shared<RecordingListener>();
    // Attaching does not start the store again, so no ready call is recorded. The waiting purchase
    // arrives on the next frame, and the new listener's default answer completes it.
    InAppStore::AttachListener(next);
    Frames(1);
    EXPECT_EQ(next->calls, std::vector<std::string>{"process vcoins_3"});
    EXPECT_FALSE(InAppStore::HasPendingPurchases());
}

TEST_F(InAppStoreTest, RestoreAnswersLaterAndOnlyWhereSupported) {
    StartStore();
    std::vector<bool> answers;
    listener->extensions->RestoreTransactions([&](bool ran) { answers.push_back(ran); });
    EXPECT_TRUE(answers.empty());
    // The first answer has to arrive before the platform changes, so that it is given under the
    // platform the test began with.
    Frames(1);
    InAppStore::SetPlatform(InAppStore::StorePlatform::AndroidPhone);
    listener->extensions->RestoreTransactions([&](bool ran) { answers.push_back(ran); });
    Frames(1);
    EXPECT_EQ(answers, (std::vector<bool>{true, false}));
    EXPECT_TRUE(InAppStore::CompletedPurchases().empty()) << "consumables are never restored";
}
