#pragma once

namespace pw {

// The rewarded advertisement on screen, built from ordinary UI objects on a canvas of its own above
// every screen (below the platform's alerts, so the alert that may follow an ad shows over it). It
// follows RewardedAds: a sponsor card titled "AdTitle", the countdown text "AdCountdown", the
// "AdSkipButton" while the countdown runs and the "AdCloseButton" once it is over. A full-screen dim
// swallows every other tap.
class AdOverlay final {
public:
    static constexpr int kSortingOrder = 29000;

    // Brings the overlay in line with the ad service; true when an ad has just come on screen.
    static bool Sync();
};

} // namespace pw
