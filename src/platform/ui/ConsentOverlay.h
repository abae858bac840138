#pragma once

namespace pw {

// The services layer's consent dialog on screen, built from ordinary UI objects on a canvas of its
// own above every screen and above the platform's alerts and toasts: nothing may hide what the
// player is agreeing to, and an alert raised meanwhile waits below until the dialog is answered (the
// one that follows a changed answer comes once the dialog is gone). It follows MobileServices' dialog: the title "ConsentTitle", the message
// "ConsentMessage", one full-width row per toggle named by the toggle's id (tapping anywhere on it
// flips it) with its "Label", the text of its state "Description" and the switch's "State" ("On" or
// "Off"), the confirm button named by its id ("button_confirm") and, while the dialog is
// dismissible, "ConsentClose". A full-screen dim swallows every other tap.
class ConsentOverlay final {
public:
    static constexpr int kSortingOrder = 30500;

    // Brings the overlay in line with the dialog; true when the dialog has just come on screen.
    static bool Sync();
    // The back action on the dialog on screen: it closes a dismissible dialog and is swallowed by
    // one that must be answered. False when no dialog is shown.
    static bool HandleBack();
};

} // namespace pw
