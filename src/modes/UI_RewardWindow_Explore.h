#pragma once

#include "modes/UI_RewardWindow_Base.h"

class Data_Map_Explore;

// The result of an exploration flight: coins by the metre, XP from the map's curve, the distance
// against the map's furthest, reported to the leaderboard "Furthest" after every flight; it also asks
// the store for a review.
class UI_RewardWindow_Explore final : public pw::ComponentOf<UI_RewardWindow_Explore, UI_RewardWindow_Base> {
public:
    // With the selected exploration map and the run progress, whose distance is the furthest the
    // run's distance counter reached.
    void Display() override;
    // Keeps the distance rounded to 2 decimals when it beats the map's highscore, and reports its
    // whole metres to the leaderboard either way.
    void SetHighscore() override;

private:
    Data_Map_Explore* Map() const;
};
