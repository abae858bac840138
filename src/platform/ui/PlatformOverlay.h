#pragma once

namespace pw {

// The platform's modal alert and its toasts, built from ordinary UI objects on a canvas of their own
// above every screen (sorting order kSortingOrder, in the surviving scene), so they draw, take taps
// and can be found by name like any other UI. The alert's buttons are named "AlertButton0",
// "AlertButton1", … in the order of the alert's buttons; its texts "AlertTitle" and "AlertMessage";
// the toast's text "ToastText". A full-screen dim behind the alert swallows every tap outside its
// buttons.
class PlatformOverlay final {
public:
    static constexpr int kSortingOrder = 30000;
    static constexpr float kToastSeconds = 2.0f;
    static constexpr float kToastFadeSeconds = 0.3f;

    // Brings the overlay in line with the dialogs' queue (unscaled time for the toasts); returns true
    // when an alert has just come on screen, so presses under it can be cancelled.
    static bool Sync();
};

} // namespace pw
