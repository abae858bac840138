#pragma once

namespace pw {

// The cloud saved-game service's selection screen, built from ordinary UI objects on a canvas of its
// own above every screen (below ads and alerts). It follows CloudSaves' pending selection: the title
// "SavedGamesTitle"; a row "SavedGame_<name>" per listed saved game (at most the selection's number),
// which chooses it, with a button "DeleteSavedGame_<name>" that deletes it after the player confirms;
// "SavedGamesNew" creates an empty saved game while there is room in the list, and "SavedGamesHint"
// counts the saved games against that room; "SavedGamesCancel" closes the screen without a choice.
// A full-screen dim swallows every other tap.
class SavedGamesOverlay final {
public:
    static constexpr int kSortingOrder = 28500;

    // Brings the overlay in line with the selection; true when it has just come on screen.
    static bool Sync();
};

} // namespace pw
