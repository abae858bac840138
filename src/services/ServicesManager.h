#pragma once

#include <memory>
#include <string>

#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"
#include "services/IAPManager.h"

class Data_PlayerInfo;

// What screen buttons call to reach the platform services: rewarded ads, the achievements list and
// the leaderboards. Whoever needs a reward for a watched ad listens to the ad service itself.
class ServicesManager final : public pw::ComponentOf<ServicesManager> {
public:
    // Settings naming the services' ids of the three boards, with their default ids.
    static constexpr const char* kExploreBoardSetting = "leaderboard.explore";
    static constexpr const char* kDuelBoardSetting = "leaderboard.duel";
    static constexpr const char* kRaceBoardSetting = "leaderboard.race";
    static constexpr const char* kExploreBoardDefault = "Furthest";
    static constexpr const char* kDuelBoardDefault = "Biggest";
    static constexpr const char* kRaceBoardDefault = "Fastest";

    std::shared_ptr<Data_PlayerInfo> playerData;
    // The one store the game sells through; purchases go to it.
    pw::Ref<IAPManager> store;

    static std::string LeaderboardID_Explore();
    static std::string LeaderboardID_Duel();
    static std::string LeaderboardID_Race();
    // Tells the game services which achievements and boards the game has, so their lists show the
    // locked ones too.
    static void DefineGameServices();

    void Awake() override;

    void DisplayRewardedAd();
    void DisplayRewardedAd_LevelUP();
    void ShowAchievementsUI();
    void ShowLeaderboards();
    void ShowLeaderboard_Explore();
    void ShowLeaderboard_Duel();
    void ShowLeaderboard_Race();
    void PurchaseIAP(const std::string& name);

    void RemapReferences(const pw::CloneMap& map) override { map.Remap(store); }
};
