/*
 * Checks that the services component turns button calls into leaderboard, achievement, ad and
 * purchase requests. The results are read back from the static state of GameServices, RewardedAds
 * and NativeDialogs. That state and the store handles of IAPManager outlive a test, so the fixture
 * clears the services and handles both before and after each one. Purchases also need an
 * IAPManager assigned to the component and a few frames for the store to answer. The last test
 * boots the whole game and reaches the same lists by tapping.
 */
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/Debug.h"
#include "platform/runtime/GameObject.h"
#include "platform/script/SceneQuery.h"
#include "platform/services/GameServices.h"
#include "platform/services/InAppStore.h"
#include "platform/services/MobileServices.h"
#include "platform/services/RewardedAds.h"
#include "platform/storage/FileArea.h"
#include "platform/storage/Settings.h"
#include "platform/ui/Text.h"
#include "platform/ui/UITestSupport.h"
#include "screens/Game.h"
#include "services/IAPManager.h"
#include "services/ServicesManager.h"
#include "support/TempDir.h"

using pw::GameServices;
using pw::RewardedAds;

class ServicesManagerTest : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        // The player has answered the consent dialog, so ads and game services run.
        pw::MobileServices::Initialize();
        pw::FileArea::SetPersistentDataPath(dir.Path());
        pw::Settings::Reset();
        GameServices::Reset();
        RewardedAds::Reset();
        pw::InAppStore::Reset();
        // The store handles are shared by the class: a test that ran before may have set them.
        IAPManager::m_StoreController.reset();
        IAPManager::m_StoreExtensionProvider.reset();
    }
    void TearDown() override {
        GameServices::Reset();
        RewardedAds::Reset();
        pw::InAppStore::Reset();
        // The store handles are shared by the class: a test that ran before may have set them.
        IAPManager::m_StoreController.reset();
        IAPManager::m_StoreExtensionProvider.reset();
        pw::Settings::Reset();
        UITest::TearDown();
    }
    // Adds a new object on each call, so a test calls it once and keeps the reference. Its store
    // reference starts out unset; the purchase test assigns it.
    ServicesManager& Manager() { return pw::GameObject::Create("Services").AddComponent<ServicesManager>(); }

    // As a member it is destroyed after TearDown has run, so the folder still exists while the
    // fixture cleans up.
    TempDir dir;
};

TEST_F(ServicesManagerTest, EachBoardButtonOpensItsBoardWhoseIdsAreSettings) {
    ServicesManager& services = Manager();
    struct Case {
        // A pointer to a member function lets one loop press the three buttons and compare each
        // with the board it should open.
        void (ServicesManager::*show)();
        std::string board;
    };
    // No setting has been written yet, so these are the default ids.
    for (const Case& c : {Case{&ServicesManager::ShowLeaderboard_Explore, "Furthest"}, Case{&ServicesManager::ShowLeaderboard_Duel, "Biggest"},
                          Case{&ServicesManager::ShowLeaderboard_Race, "Fastest"}}) {
        (services.*c.show)();
        EXPECT_EQ(GameServices::ShownScreen(), GameServices::Screen::Leaderboard) << c.board;
        EXPECT_EQ(GameServices::ShownLeaderboard(), c.board);
    }
    services.ShowLeaderboards();
    EXPECT_EQ(GameServices::ShownScreen(), GameServices::Screen::Leaderboards);
    services.ShowAchievementsUI();
    EXPECT_EQ(GameServices::ShownScreen(), GameServices::Screen::Achievements);

    // The component already exists when the setting changes, yet the next call opens the new id:
    // the id has to be looked up when the board is shown, not cached at creation.
    pw::Settings::SetString(ServicesManager::kRaceBoardSetting, "CgkI_race");
    services.ShowLeaderboard_Race();
    EXPECT_EQ(GameServices::ShownLeaderboard(), "CgkI_race");
}

TEST_F(ServicesManagerTest, TheGamesAchievementsAndBoardsAreKnownBeforeAnyIsUsed) {
    // Creating the component is enough: no frame runs and no board is opened before the lists are
    // read.
    Manager();
    std::vector<std::string> achievements;
    for (const auto& a : GameServices::Achievements()) {
        EXPECT_FALSE(a.unlocked) << a.id;
        achievements.push_back(a.id);
    }
    // Searched one by one, so further achievements or another order would pass; the boards below
    // are compared as a complete list in order.
    for (const char* id : {"First Vape", "First Coil", "First Cotton", "Amazing Coil", "Amazing Cotton", "Champion Beaten"}) {
        EXPECT_NE(std::find(achievements.begin(), achievements.end(), id), achievements.end()) << id;
    }
    std::vector<std::string> boards;
    // The suffix folds the sort direction into the compared string. Only the race board ranks the
    // lowest value first.
    for (const auto& b : GameServices::Leaderboards()) boards.push_back(b.id + (b.lowerIsBetter ? " (lowest)" : ""));
    EXPECT_EQ(boards, (std::vector<std::string>{"Furthest", "Biggest", "Fastest (lowest)"}));
}

TEST_F(ServicesManagerTest, AdsAreShownOnlyWhenReadyAtTheirPlacement) {
    ServicesManager& services = Manager();
    // The level-up ad has a placement of its own, while the plain call at the end uses the default
    // one.
    services.DisplayRewardedAd_LevelUP();
    EXPECT_EQ(RewardedAds::ShowingPlacement(), RewardedAds::kRewardBundleBonus);
    // The first ad must be gone before the next request, or IsShowing would still be true because
    // of it.
    RewardedAds::Skip();
    RewardedAds::SetReady(false);
    pw::LogCapture log;
    services.DisplayRewardedAd();
    EXPECT_FALSE(RewardedAds::IsShowing());
    EXPECT_TRUE(log.Warnings().empty()) << "an ad that is not ready is simply not shown";
    RewardedAds::SetReady(true);
    services.DisplayRewardedAd();
    EXPECT_EQ(RewardedAds::ShowingPlacement(), RewardedAds::kDefaultPlacement);
}

// Three attempts follow the store's states: no connector assigned, connector assigned but not yet
// answered, and ready. The first two only log a message; the third opens the confirmation sheet.
TEST_F(ServicesManagerTest, PurchasesGoThroughTheStoreConnectorOnceItIsReady) {
    ServicesManager& services = Manager();
    pw::LogCapture log;
    services.PurchaseIAP("vcoins_1");
    EXPECT_TRUE(log.Contains("PurchaseIAP: the store is not initialised; vcoins_1 not bought"));

    pw::GameObject& shop = pw::GameObject::Create("Shop");
    IAPManager& iap = shop.AddComponent<IAPManager>();
    services.store = pw::Ref<IAPManager>(&iap);
    services.PurchaseIAP("vcoins_1");
    // The capture spans both attempts, so two means one message from each.
    EXPECT_EQ(log.Count("PurchaseIAP: the store is not initialised"), 2) << "the store answers on a later frame";
    Frames(3);
    ASSERT_TRUE(iap.IsInitialized());
    services.PurchaseIAP("vcoins_1");
    EXPECT_TRUE(pw::NativeDialogs::HasAlert()) << "the store's confirmation sheet";
}

// The real home screen: the settings page reaches the services' lists.
TEST_F(ServicesManagerTest, TheSettingsPageOpensTheAchievementsAndTheBoards) {
    // Undoes the fixture's Initialize, so that the game brings the services up itself from the
    // consent given in its options.
    pw::MobileServices::Reset();
    Game game(GameOptions{dir.Path(), "", 7u, /*consentGiven=*/true});
    std::string error;
    ASSERT_TRUE(game.Boot(&error)) << error;
    Frames(2);
    const auto tap = [&](const std::string& name) {
        pw::GameObject* object = pw::SceneQuery::Find(name);
        // Being active in the hierarchy matters: a button on a hidden page exists but cannot be
        // tapped. The assertion leaves only this lambda, so later taps still run after a failure.
        ASSERT_TRUE(object && object->activeInHierarchy()) << name;
        Tap(Centre(*object));
    };
    tap("Button_Nav_Settings");
    tap("Button_Achievements");
    EXPECT_EQ(pw::SceneQuery::Find("ServicesTitle")->GetComponent<pw::Text>()->text, "Achievements");
    tap("ServicesOverlayClose");
    tap("Button_Leaderboards");
    // The board is reached in two steps, list first and then entry, and the shared title changes
    // to the board's id.
    tap("Leaderboard_Biggest");
    EXPECT_EQ(pw::SceneQuery::Find("ServicesTitle")->GetComponent<pw::Text>()->text, "Biggest");
    tap("ServicesOverlayClose");
    // Closing hides the overlay and does not destroy it, so Find still returns the object and its
    // own active flag is what tells.
    EXPECT_FALSE(pw::SceneQuery::Find("ServicesOverlay")->activeSelf());
}
