#pragma once

#include <string>
#include <string_view>

#include "platform/runtime/CallbackList.h"

namespace pw {

// Rewarded advertisements, run locally: showing one puts an in-game "advertisement" on screen (drawn
// by AdOverlay) with a countdown in unscaled time. The player may skip it at any moment (skipped) or
// wait for the countdown and close it (completed). Each answer goes, once, to the listeners of that
// moment, with the placement the ad was shown at. Two placements exist: the default one and
// "Reward_Bundle_Bonus"; any other is never ready.
class RewardedAds final {
public:
    static constexpr std::string_view kDefaultPlacement = "DefaultRewardedVideo";
    static constexpr std::string_view kRewardBundleBonus = "Reward_Bundle_Bonus";
    // Setting: seconds an ad runs before it can be closed with its reward.
    static constexpr std::string_view kCountdownSetting = "ads.countdownSeconds";
    static constexpr double kDefaultCountdownSeconds = 5.0;

    static bool IsKnownPlacement(std::string_view placement);
    // An ad can be shown at the placement now: the services layer runs (after the player's consent),
    // ads are switched on, the placement exists and no ad is on screen.
    static bool IsReady(std::string_view placement = kDefaultPlacement);
    // Whether ads load at all (a phone without network has none); tests switch it.
    static void SetReady(bool ready);

    // Starts an ad; false (logged) when none is ready there.
    static bool Show(std::string_view placement = kDefaultPlacement);
    static bool IsShowing();
    static const std::string& ShowingPlacement();
    static double CountdownSeconds();
    // Seconds until the ad can be closed with its reward; 0 once it can.
    static double SecondsLeft();
    static bool CanClose();

    // The player's two ways out; each ends the ad and tells the listeners. Close is refused while the
    // countdown runs.
    static void Skip();
    static bool Close();

    // Listeners receive the placement. Adding or removing while an answer is delivered is safe.
    static CallbackList<const std::string&>& OnCompleted();
    static CallbackList<const std::string&>& OnSkipped();

    // Forgets the ad on screen and every listener; ads are ready again (a fresh run in tests).
    static void Reset();
};

} // namespace pw
