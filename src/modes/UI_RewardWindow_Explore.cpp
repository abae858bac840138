/*
 * Works out the payout of an exploration flight and keeps the furthest distance. Display turns the
 * run progress into coins and XP for the base class's PayOut, fills the labels, then calls
 * SetHighscore and Save in that order.
 */
#include "modes/UI_RewardWindow_Explore.h"

#include "modes/Data_MapDataManager.h"
#include "modes/Data_MapProgressInfo.h"
#include "modes/Data_Map_Explore.h"
#include "platform/runtime/Debug.h"
#include "platform/runtime/NumberFormat.h"
#include "platform/runtime/Saturating.h"
#include "platform/runtime/UIEventBus.h"
#include "platform/services/GameServices.h"
#include "platform/services/StoreReview.h"
#include "platform/ui/Text.h"
#include "services/ServicesManager.h"

// A non-null result also guarantees Data_Progress, which is why callers dereference it without a
// check of their own.
Data_Map_Explore* UI_RewardWindow_Explore::Map() const {
    auto* map = Data_mapManager ? dynamic_cast<Data_Map_Explore*>(Data_mapManager->selectedMap.get()) : nullptr;
    if (!map || !Data_Progress) pw::Debug::LogError("UI_RewardWindow_Explore: no exploration map selected, or no run progress");
    return Data_Progress ? map : nullptr;
}

void UI_RewardWindow_Explore::Display() {
    Data_Map_Explore* map = Map();
    if (!map) return;
    if (pw::StoreReview::CanRequest()) pw::StoreReview::Request();
    const Data_MapProgressInfo& run = *Data_Progress;
    // With 0.5 coins a metre, 100 m and 7 collected coins make 57.
    const float coins = map->coinPer1Meter * run.distance + static_cast<float>(run.collected_coins);
    PayOut(coins, pw::Saturating::Truncate(map->xpCurve.Evaluate(run.distance)));
    if (pw::Text* t = Text_Score.Get()) t->text = pw::NumberFormat::Fixed(run.distance, 1);
    if (pw::Text* t = Text_Highscore.Get()) t->text = BestText(map->highscore, pw::NumberFormat::Fixed(map->highscore, 1));
    pw::UIEventBus::Send("Refresh_PlayerInfo");
    // Runs after the highscore label is filled, so that label shows the best before this flight,
    // and before Save, so that a new best is written.
    SetHighscore();
    Save();
}

void UI_RewardWindow_Explore::SetHighscore() {
    Data_Map_Explore* map = Map();
    if (!map) return;
    const float distance = RoundHighscore(Data_Progress->distance);
    if (distance > map->highscore) map->highscore = distance;
    // The rounded distance is the one cut to whole metres: 999.996 becomes 1000 and reports 1000,
    // not 999.
    pw::GameServices::ReportScore(ServicesManager::LeaderboardID_Explore(), pw::Saturating::Truncate(distance));
}
