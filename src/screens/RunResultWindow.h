#pragma once

#include "platform/runtime/Ref.h"
#include "screens/GameData.h"

namespace pw {
class GameObject;
}
class UI_RewardWindow_Base;
class UI_RewardWindow_Explore;
class UI_RewardWindow_Race;

// The result card a race or an exploration flight ends on: the run's distance or time against the
// map's best, the coins, XP and premium coins it earned, the ad bonus of 40 % and "Continue", which
// (like the back action) goes home. It dims and blocks the screen beneath it.
//
// How a run screen uses it:
//   1. While building the screen, build the card on the screen's canvas; it starts hidden:
//        const pw::Ref<UI_RewardWindow_Race> result = RunResultWindow::BuildRace(canvas, data);
//      or RunResultWindow::BuildExplore(canvas, data). Build the screen's reward window
//      (RewardWindow::Build) on the same canvas too: the run's XP may reach a level, whose window then
//      opens over the card. Closing that window must not send the player home; the card's
//      "Continue" does.
//   2. During the run, fill data.progress (Data_MapProgressInfo): Reset() when the run begins, then
//      `distance` (the furthest distance the distance counter reached; the exploration highscore and
//      the leaderboard "Furthest" read it) and, for a race, `time` at the finish line. A race's finish
//      line also calls result->ReachedFinishline(); a race shown without it is "Game Over".
//   3. When the run is over (the camera's "GameCompleted", or "CrossedFinishLine"):
//        RunResultWindow::Open(*result);
//      It raises the card over the screen (under the reward window) and pays the run out, once:
//      opening it again pays nothing more.
class RunResultWindow final {
public:
    // Names of the window's parts, for scripts and tests.
    static constexpr const char* kViewName = "Window_RunResult";
    static constexpr const char* kContinueButton = "Button_ResultContinue";
    static constexpr const char* kBonusButton = "Button_ResultBonus";
    // The labels: "Text_RunTitle", "Text_RunScore", "Text_RunBest", "Text_RunCoins", "Text_RunXP",
    // "Text_RunPremium", "Text_RunBonus" and the line over the bonus button, "Text_RunBonusCaption".

    static pw::Ref<UI_RewardWindow_Explore> BuildExplore(pw::GameObject& canvas, const GameData& data);
    static pw::Ref<UI_RewardWindow_Race> BuildRace(pw::GameObject& canvas, const GameData& data);
    // Brings the card up on top of the screen and pays the run out.
    static void Open(UI_RewardWindow_Base& window);
};
