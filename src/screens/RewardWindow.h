#pragma once

#include <memory>

#include "platform/runtime/Ref.h"
#include "screens/GameData.h"

namespace pw {
class GameObject;
}
class RewardBundle;
class UIView_Reward;

// The reward window of a screen: title, a row of slots that grow in one by one, the line under them,
// the bonus slot with its ad button and the close button "Button_CloseReward", over a dim that keeps
// taps from the screen below. It answers the level-up events by itself ("GoTo_Reward" brings it up,
// "Call_LevelUp" grants and shows the new level's bundle), so every screen that builds it takes part
// in the level-up chain; closing goes back when no level is pending.
class RewardWindow final {
public:
    // The named view of the window ("Window_Reward").
    static constexpr const char* kViewName = "Window_Reward";

    // Builds the window, hidden, as the topmost child of `canvas`.
    static pw::Ref<UIView_Reward> Build(pw::GameObject& canvas, const GameData& data);
    // Brings the window up with a bundle that is not a level's (a won duel, a claimed collection):
    // grants it, shows it and reveals its slots.
    static void Open(UIView_Reward& window, const std::shared_ptr<RewardBundle>& bundle);
    // Brings the window up with the bundle of the level just reached.
    static void OpenLevelUp(UIView_Reward& window);
};
