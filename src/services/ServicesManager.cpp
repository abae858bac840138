/*
 * Gives screen buttons one place to reach ads, achievements, leaderboards and the store. Awake
 * defines the achievements and boards with the game services, and the later show calls use the
 * same id functions, so both sides name the same board. Purchases are passed on to the connected
 * IAPManager.
 */
#include "services/ServicesManager.h"

#include "modes/Data_ContestantSimplified.h"
#include "platform/runtime/Debug.h"
#include "platform/runtime/Resources.h"
#include "platform/services/GameServices.h"
#include "platform/services/RewardedAds.h"
#include "platform/storage/Settings.h"
#include "rewards/RewardBundle.h"
#include "services/IAPManager.h"

namespace {

// The achievements the game itself unlocks; duel bundles add their own.
constexpr const char* kGameAchievements[] = {"First Vape", "First Coil", "First Cotton", "Amazing Coil", "Amazing Cotton"};

// Without a ready ad the request is dropped silently, so a button press then has no effect.
void ShowAdIfReady(std::string_view placement) {
    if (pw::RewardedAds::IsReady(placement)) pw::RewardedAds::Show(placement);
}

} // namespace

// The id is read from the settings on each call rather than stored, with the default handed over
// as the fallback.
std::string ServicesManager::LeaderboardID_Explore() { return pw::Settings::GetString(kExploreBoardSetting, kExploreBoardDefault); }
std::string ServicesManager::LeaderboardID_Duel() { return pw::Settings::GetString(kDuelBoardSetting, kDuelBoardDefault); }
std::string ServicesManager::LeaderboardID_Race() { return pw::Settings::GetString(kRaceBoardSetting, kRaceBoardDefault); }

void ServicesManager::DefineGameServices() {
    for (const char* id : kGameAchievements) pw::GameServices::DefineAchievement(id);
    for (const auto& contestant : pw::Resources::LoadAll<Data_ContestantSimplified>("Maps/Contestants")) {
        // Contestants without a reward have no achievement to define, and the test keeps the null
        // reward from being dereferenced.
        if (contestant->reward) pw::GameServices::DefineAchievement(contestant->reward->achievementID);
    }
    // The flag is false here because a smaller score is not the better one on these boards, unlike
    // the race times below.
    pw::GameServices::DefineLeaderboard(LeaderboardID_Explore(), false);
    pw::GameServices::DefineLeaderboard(LeaderboardID_Duel(), false);
    // A race is won by time: the shortest ranks first.
    pw::GameServices::DefineLeaderboard(LeaderboardID_Race(), true);
}

void ServicesManager::Awake() { DefineGameServices(); }

void ServicesManager::DisplayRewardedAd() { ShowAdIfReady(pw::RewardedAds::kDefaultPlacement); }

void ServicesManager::DisplayRewardedAd_LevelUP() { ShowAdIfReady(pw::RewardedAds::kRewardBundleBonus); }

void ServicesManager::ShowAchievementsUI() { pw::GameServices::ShowAchievements(); }

void ServicesManager::ShowLeaderboards() { pw::GameServices::ShowLeaderboards(); }

void ServicesManager::ShowLeaderboard_Explore() { pw::GameServices::ShowLeaderboard(LeaderboardID_Explore()); }

void ServicesManager::ShowLeaderboard_Duel() { pw::GameServices::ShowLeaderboard(LeaderboardID_Duel()); }

void ServicesManager::ShowLeaderboard_Race() { pw::GameServices::ShowLeaderboard(LeaderboardID_Race()); }

void ServicesManager::PurchaseIAP(const std::string& name) {
    IAPManager* connector = store.Get();
    // The null test must come first, as the second test calls through the pointer. BuyProductID
    // tests the store again, but only this warning names the item.
    if (!connector || !connector->IsInitialized()) {
        pw::Debug::LogWarning("PurchaseIAP: the store is not initialised; " + name + " not bought");
        return;
    }
    connector->BuyProductID(name);
}
