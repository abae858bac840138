#pragma once

#include "modes/UI_RewardWindow_Base.h"

class Data_Map_Race;

// The result of a race: a finished race pays coins by how fast it was against the map's reference
// time and XP by its distance, and keeps the best time; a race whose cloud vanished before the finish
// line says "Game Over" with the standing best time and pays nothing. No leaderboard report.
class UI_RewardWindow_Race final : public pw::ComponentOf<UI_RewardWindow_Race, UI_RewardWindow_Base> {
public:
    pw::Ref<pw::Text> Text_Title;
    // Set by the finish line before the window is shown; never cleared on that screen.
    bool reachedFinishline = false;

    // The finish line's callback.
    void ReachedFinishline();
    // With the selected race map and the run progress, whose time the finish line wrote.
    void Display() override;
    // Keeps the time rounded to 2 decimals when it beats the map's best (or there is none yet). A time
    // of 0 is no time at all (the timer never ran) and keeps the best as it is.
    void SetHighscore() override;

    void RemapReferences(const pw::CloneMap& map) override;

    // The coins of a finished race: the reference coins scaled by how much faster than the reference
    // time it was, plus the collected ones. A time of 0 earns no time-based coins.
    static float Coins(const Data_Map_Race& map, float time, int collectedCoins);

private:
    Data_Map_Race* Map() const;
};
