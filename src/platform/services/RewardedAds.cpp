/*
 * Runs one simulated ad at a time on a shared state. Show checks IsReady and records the
 * placement, start time and countdown; SecondsLeft derives the remaining time from these on
 * demand, so nothing has to tick. Skip and Close both end the ad through Finish and then call
 * their own listener list.
 */
#include "platform/services/RewardedAds.h"

#include <algorithm>
#include <utility>

#include "platform/runtime/Debug.h"
#include "platform/runtime/Time.h"
#include "platform/services/MobileServices.h"
#include "platform/storage/Settings.h"

namespace pw {
namespace {

struct AdsState {
    bool ready = true;
    bool showing = false;
    std::string placement;
    double startedAt = 0.0;
    double countdown = 0.0;
    CallbackList<const std::string&> completed;
    CallbackList<const std::string&> skipped;
};

AdsState& State() {
    static AdsState state;
    return state;
}

// Ends the ad before telling anyone, so a listener may show the next one.
std::string Finish() {
    AdsState& s = State();
    s.showing = false;
    // Clears the stored placement while handing it back, so listeners get a copy that a new Show
    // cannot overwrite.
    return std::exchange(s.placement, std::string());
}

} // namespace

bool RewardedAds::IsKnownPlacement(std::string_view placement) {
    return placement == kDefaultPlacement || placement == kRewardBundleBonus;
}

bool RewardedAds::IsReady(std::string_view placement) {
    // No ad loads before the player has answered the consent dialog and the services run.
    return MobileServices::IsInitialized() && State().ready && !State().showing && IsKnownPlacement(placement);
}

// Affects only the next Show; an ad already on screen runs on.
void RewardedAds::SetReady(bool ready) { State().ready = ready; }

bool RewardedAds::Show(std::string_view placement) {
    if (!IsReady(placement)) {
        Debug::LogWarning("Rewarded ad: none ready at placement '" + std::string(placement) + "'");
        return false;
    }
    AdsState& s = State();
    s.showing = true;
    s.placement = std::string(placement);
    s.startedAt = Time::UnscaledTimeSinceStart();
    // Fixed for this ad, so changing the setting while it runs does not move its end.
    s.countdown = CountdownSeconds();
    Debug::Log("Rewarded ad shown at placement '" + s.placement + "'");
    return true;
}

bool RewardedAds::IsShowing() { return State().showing; }

const std::string& RewardedAds::ShowingPlacement() { return State().placement; }

double RewardedAds::CountdownSeconds() {
    const double seconds = Settings::GetDouble(kCountdownSetting, kDefaultCountdownSeconds);
    // A negative or absurd setting must not make an ad unclosable or instant beyond reason.
    return std::clamp(seconds, 0.0, 60.0);
}

double RewardedAds::SecondsLeft() {
    const AdsState& s = State();
    if (!s.showing) return 0.0;
    const double elapsed = Time::UnscaledTimeSinceStart() - s.startedAt;
    // With a countdown of 5, 2 seconds elapsed leave 3, and 7 elapsed leave 0 rather than -2.
    return std::max(0.0, s.countdown - elapsed);
}

// The showing check is needed because SecondsLeft also returns 0 when no ad is on screen.
bool RewardedAds::CanClose() { return State().showing && SecondsLeft() <= 0.0; }

void RewardedAds::Skip() {
    if (!State().showing) return;
    const std::string placement = Finish();
    Debug::Log("Rewarded ad skipped at placement '" + placement + "'");
    State().skipped.Invoke(placement);
}

bool RewardedAds::Close() {
    if (!CanClose()) return false;
    const std::string placement = Finish();
    Debug::Log("Rewarded ad completed at placement '" + placement + "'");
    State().completed.Invoke(placement);
    return true;
}

CallbackList<const std::string&>& RewardedAds::OnCompleted() { return State().completed; }
CallbackList<const std::string&>& RewardedAds::OnSkipped() { return State().skipped; }

// Neither listener list is called for an ad that was still showing.
void RewardedAds::Reset() { State() = AdsState{}; }

} // namespace pw
