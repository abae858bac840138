/*
 * Checks the way from a buy button through the store's sheet to the coins in the player's data,
 * and what happens when a link in it is missing. A test creates a connector, lets frames run until
 * the store has answered, calls a buy method and answers the sheet; the purchase then comes back
 * to the connector, which grants the pack and sends a refresh event. The store and the connector's
 * two handles to it are static, so they outlive any one connector and are reset around each test.
 */
#include "services/IAPManager.h"

#include <string>
#include <tuple>
#include <vector>

#include "core/Data_PlayerInfo.h"
#include "platform/runtime/Debug.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Resources.h"
#include "platform/runtime/UIEventBus.h"
#include "platform/services/NativeDialogs.h"
#include "services/Data_CoinPacks.h"
#include "support/RuntimeTest.h"

using pw::InAppStore;

// A fresh store and a connector on its own object, with the real coin packs and a player holding
// 100 coins and 10 premium coins.
class IAPManagerTest : public RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        InAppStore::Reset();
        pw::NativeDialogs::Reset();
        pw::UIEventBus::ClearSent();
        // Left set, these would make the next test's connector take the store for started and skip
        // its own initialisation.
        IAPManager::m_StoreController.reset();
        IAPManager::m_StoreExtensionProvider.reset();
        player = pw::Resources::Load<Data_PlayerInfo>("Data/PlayerInfo");
        player->SetMoney(100);
        player->SetPremiumCoins(10);
    }
    void TearDown() override {
        IAPManager::m_StoreController.reset();
        IAPManager::m_StoreExtensionProvider.reset();
        InAppStore::Reset();
        pw::NativeDialogs::Reset();
        RuntimeTest::TearDown();
    }

    // The data is handed over in the callback, before any frame runs, so the connector has its
    // player and packs when it starts the store. The name lets a test create a second one beside
    // the first.
    IAPManager& Connector(const std::string& name = "IAP") {
        return pw::GameObject::Create(name).AddComponent<IAPManager>([this](IAPManager& c) {
            c.playerData = player;
            c.coinPacks = pw::Resources::Load<Data_CoinPacks>("Shop/CoinPacks");
        });
    }
    // Its first frame starts the store; the store answers on the next.
    IAPManager& ReadyConnector() {
        IAPManager& iap = Connector();
        Frames(2);
        EXPECT_TRUE(iap.IsInitialized());
        return iap;
    }
    static void ConfirmSheet() { ASSERT_TRUE(pw::NativeDialogs::Answer(InAppStore::kBuyButton)); }
    // Counts since SetUp cleared the list, so the result is a running total for the test and not
    // the number since the last purchase.
    static int Refreshes() {
        int n = 0;
        for (const auto& e : pw::UIEventBus::Sent()) n += e == "Refresh_PlayerInfo";
        return n;
    }

    std::shared_ptr<Data_PlayerInfo> player;
};

TEST_F(IAPManagerTest, BeforeTheStoreIsReadyNothingIsBoughtAndNoPriceIsKnown) {
    pw::LogCapture log;
    // No frame runs between here and the alert check, so these calls all meet a store that has not
    // been started.
    IAPManager& iap = Connector();
    EXPECT_FALSE(iap.IsInitialized());
    EXPECT_EQ(iap.ReturnIAPPrice("vcoins_1"), "");
    iap.BuyConsumable_1();
    iap.RestorePurchases();
    EXPECT_TRUE(log.Contains("BuyProductID FAIL. Not initialized."));
    EXPECT_TRUE(log.Contains("RestorePurchases FAIL. Not initialized."));
    EXPECT_FALSE(pw::NativeDialogs::HasAlert());

    Frames(2);
    EXPECT_TRUE(log.Contains("OnInitialized: PASS"));
    EXPECT_EQ(iap.ReturnIAPPrice("vcoins_1"), "$0.99");
    EXPECT_EQ(iap.ReturnIAPPrice("vcoins_3"), "$5.99");
    EXPECT_EQ(iap.ReturnIAPPrice("coins_1"), "$0.99");
}

TEST_F(IAPManagerTest, EachPackGrantsItsAmountInItsCurrency) {
    IAPManager& iap = ReadyConnector();
    // button, premium coins after, money after
    const std::vector<std::tuple<void (IAPManager::*)(), int, int>> cases{
        {&IAPManager::BuyConsumable_1, 510, 100},
        {&IAPManager::BuyConsumable_2, 2510, 100},
        {&IAPManager::BuyConsumable_3, 7510, 100},
        {&IAPManager::BuyConsumable_4, 7510, 400},
    };
    int refreshes = 0;
    // The expected balances run on from row to row: 10 + 500 = 510, + 2000 = 2510, + 5000 = 7510
    // premium coins, and the fourth pack leaves those alone and adds 300 to the 100 money. Each
    // purchase must send exactly one refresh.
    for (const auto& [buy, premium, money] : cases) {
        (iap.*buy)();
        ConfirmSheet();
        EXPECT_EQ(player->PremiumCoins(), premium);
        EXPECT_EQ(player->Money(), money);
        EXPECT_EQ(Refreshes(), ++refreshes);
    }
}

TEST_F(IAPManagerTest, APackBoughtTwiceGrantsTwice) {
    pw::LogCapture log;
    IAPManager& iap = ReadyConnector();
    for (int i = 0; i < 2; ++i) {
        iap.BuyConsumable_2();
        ConfirmSheet();
    }
    // 10 to start with and 2000 for each of the two purchases. A pack can be bought repeatedly, so
    // a second purchase of the same id must not be dropped as a duplicate.
    EXPECT_EQ(player->PremiumCoins(), 4010);
    EXPECT_EQ(Refreshes(), 2);
    EXPECT_EQ(log.Count("ProcessPurchase: PASS. Product: 'vcoins_2'"), 2);
    EXPECT_EQ(InAppStore::CompletedPurchases(), (std::vector<std::string>{"vcoins_2", "vcoins_2"}));
}

TEST_F(IAPManagerTest, CancelledAndUnknownPurchasesGrantNothing) {
    pw::LogCapture log;
    IAPManager& iap = ReadyConnector();
    iap.BuyConsumable_4();
    pw::NativeDialogs::Answer(InAppStore::kCancelButton);
    // The refusal reaches the connector on the next frame.
    Frames(1);
    EXPECT_TRUE(log.Contains("OnPurchaseFailed: FAIL. Product: 'coins_1', PurchaseFailureReason: UserCancelled"));

    // Ids are matched by exact case, so this is not "vcoins_1" and no sheet opens.
    iap.BuyProductID("VCOINS_1");
    EXPECT_TRUE(log.Contains("BuyProductID: FAIL. Not purchasing product, either is not found or is not available for purchase"));
    EXPECT_FALSE(pw::NativeDialogs::HasAlert());

    // Handed straight to the callback, since the store would not sell an id it does not know.
    InAppStore::Product lookalike;
    lookalike.id = "Vcoins_1";
    EXPECT_EQ(iap.ProcessPurchase(lookalike), InAppStore::PurchaseProcessingResult::Complete)
        << "an unknown product is completed with the store, never left pending";
    EXPECT_TRUE(log.Contains("ProcessPurchase: FAIL. Unrecognized product: 'Vcoins_1'"));

    EXPECT_EQ(player->Money(), 100);
    EXPECT_EQ(player->PremiumCoins(), 10);
    EXPECT_EQ(Refreshes(), 0);
}

TEST_F(IAPManagerTest, RestoreRunsOnDesktopAndApplePhonesOnly) {
    pw::LogCapture log;
    IAPManager& iap = ReadyConnector();
    iap.RestorePurchases();
    EXPECT_TRUE(log.Contains("RestorePurchases started ..."));
    Frames(1);
    EXPECT_TRUE(log.Contains("RestorePurchases continuing: True. If no further messages, no purchases available to restore."));

    InAppStore::SetPlatform(InAppStore::StorePlatform::AndroidPhone);
    // Without this the "started" line of the first restore would still be in the log and break the
    // check for its absence.
    log.Clear();
    iap.RestorePurchases();
    Frames(1);
    EXPECT_TRUE(log.Contains("RestorePurchases FAIL. Not supported on this platform. Current = AndroidPhone"));
    EXPECT_FALSE(log.Contains("RestorePurchases started"));
    EXPECT_EQ(player->PremiumCoins(), 10);
}

// The home screen is built again after every map; its new connector must still be paid.
TEST_F(IAPManagerTest, ALaterScreensConnectorFindsTheStoreStartedAndIsAnswered) {
    pw::LogCapture log;
    IAPManager& first = ReadyConnector();
    first.BuyConsumable_1();
    // The connector goes while its sheet is still open. The purchase is then confirmed with nobody
    // to grant it, and the store has to hold it until another connector turns up.
    pw::GameObject::Destroy(&first.gameObject());
    Frames(1);
    ConfirmSheet();
    EXPECT_EQ(player->PremiumCoins(), 10) << "no connector, no grant yet";
    EXPECT_TRUE(InAppStore::HasPendingPurchases());

    IAPManager& second = Connector("IAP2");
    Frames(2);
    EXPECT_TRUE(log.Contains("IAPManager: the store is already initialised"));
    // The store is initialised once for both connectors; the second picks up the running store and
    // must still be sent the waiting purchase.
    EXPECT_EQ(log.Count("OnInitialized: PASS"), 1);
    EXPECT_EQ(player->PremiumCoins(), 510) << "the waiting purchase is granted once";
    EXPECT_FALSE(InAppStore::HasPendingPurchases());

    second.BuyConsumable_4();
    ConfirmSheet();
    EXPECT_EQ(player->Money(), 400);
}

TEST_F(IAPManagerTest, APurchaseWithoutAGrantStaysWithTheStore) {
    IAPManager& iap = ReadyConnector();
    // Taken away only after the store is ready, so the sheet still opens and the purchase goes
    // through, but the amount to grant cannot be looked up. Unlike an unknown product, which is
    // completed, this one stays pending.
    iap.coinPacks.reset();
    pw::LogCapture log;
    iap.BuyConsumable_3();
    ConfirmSheet();
    EXPECT_FALSE(log.Errors().empty());
    EXPECT_TRUE(InAppStore::HasPendingPurchases()) << "paid for, so it must not be completed without a grant";
    EXPECT_EQ(player->PremiumCoins(), 10);
}
