#pragma once

namespace pw {

// The game services' lists on screen, built from ordinary UI objects on a canvas of its own above
// every screen (below ads and alerts). It follows GameServices: the title "ServicesTitle"; for the
// achievements a row "Achievement_<id>" each with its state; for the list of boards a button
// "Leaderboard_<id>" each that opens that board; for one board a row "Score_<rank>" per score, best
// first. "ServicesOverlayClose" closes it; a full-screen dim swallows every other tap.
class ServicesOverlay final {
public:
    static constexpr int kSortingOrder = 28000;

    // Brings the overlay in line with the services; true when a list has just come on screen.
    static bool Sync();
};

} // namespace pw
