/*
 * Shows how a race ended and pays it if the line was reached. ReachedFinishline has to come before
 * the base class's ShowResult: Display reads the flag, and ShowResult runs Display only once, so a
 * flag set later pays nothing.
 */
#include "modes/UI_RewardWindow_Race.h"

#include "modes/Data_MapDataManager.h"
#include "modes/Data_MapProgressInfo.h"
#include "modes/Data_Map_Race.h"
#include "platform/runtime/Debug.h"
#include "platform/runtime/NumberFormat.h"
#include "platform/runtime/Saturating.h"
#include "platform/runtime/UIEventBus.h"
#include "platform/ui/Text.h"

// Null unless both the race map and the run progress are there, so callers may dereference
// Data_Progress after checking the result.
Data_Map_Race* UI_RewardWindow_Race::Map() const {
    auto* map = Data_mapManager ? dynamic_cast<Data_Map_Race*>(Data_mapManager->selectedMap.get()) : nullptr;
    if (!map || !Data_Progress) pw::Debug::LogError("UI_RewardWindow_Race: no race map selected, or no run progress");
    return Data_Progress ? map : nullptr;
}

void UI_RewardWindow_Race::ReachedFinishline() { reachedFinishline = true; }

float UI_RewardWindow_Race::Coins(const Data_Map_Race& map, float time, int collectedCoins) {
    // With a reference of 30 s for 100 coins, a 20 s race earns 150 and a 60 s race 50; there is
    // no upper limit. The check on time also avoids dividing by 0.
    const float forTime = time > 0.0f ? map.timeForBestReward / time * map.coinForBestTime : 0.0f;
    return forTime + static_cast<float>(collectedCoins);
}

void UI_RewardWindow_Race::Display() {
    Data_Map_Race* map = Map();
    if (!map) return;
    const Data_MapProgressInfo& run = *Data_Progress;
    if (!reachedFinishline) {
        if (pw::Text* t = Text_Title.Get()) t->text = "Game Over";
        if (pw::Text* t = Text_Highscore.Get()) t->text = BestText(map->highscore, pw::NumberFormat::Fixed(map->highscore, 2));
        // Leaves before PayOut, SetHighscore and Save, so an unfinished race changes neither money
        // nor best time.
        return;
    }
    if (pw::Text* t = Text_Title.Get()) t->text = "Completed";
    PayOut(Coins(*map, run.time, run.collected_coins),
           pw::Saturating::Truncate(run.distance * static_cast<float>(map->xpForBestTime)));
    if (pw::Text* t = Text_Score.Get()) t->text = pw::NumberFormat::Fixed(run.time, 1);
    if (pw::Text* t = Text_Highscore.Get()) t->text = BestText(map->highscore, pw::NumberFormat::Default(map->highscore));
    pw::UIEventBus::Send("Refresh_PlayerInfo");
    // Comes after the label is filled, so the window compares the run with the earlier best, and
    // before Save, which then includes the new one.
    SetHighscore();
    Save();
}

void UI_RewardWindow_Race::SetHighscore() {
    Data_Map_Race* map = Map();
    if (!map) return;
    const float time = RoundHighscore(Data_Progress->time);
    if (time <= 0.0f) return;
    // Lower is better here, and a stored 0 stands for no best yet; without the second test no time
    // could ever beat it.
    if (time < map->highscore || map->highscore == 0.0f) map->highscore = time;
}

void UI_RewardWindow_Race::RemapReferences(const pw::CloneMap& map) {
    // Without the base call the inherited labels and the bonus button would not be remapped.
    UI_RewardWindow_Base::RemapReferences(map);
    map.Remap(Text_Title);
}
