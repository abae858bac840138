/*
 * Builds the consent dialog's content and applies the player's actions to it. Toggles and buttons
 * are looked up by id, and each accepted action updates the dialog's own state before the
 * listeners are told. Show has to come before the player's actions, and a successful confirm or
 * dismissal ends the showing. Changing a button works at any time, which lets the game enable the
 * confirm button when it sees fit.
 */
#include "platform/services/ConsentDialog.h"

#include "platform/runtime/Debug.h"

namespace pw {

ConsentDialog ConsentDialog::FromServicesSettings() {
    const std::string token = kOptOutUrlToken;
    ConsentDialog dialog;
    dialog.title = "Your privacy";
    dialog.message = "Choose what Puffworks may use. You can change this at any time under Settings, Privacy.";
    // Each choice starts switched off, so confirming without touching a toggle reports false for
    // it.
    dialog.toggles = {
        {"toggle_analytics", "Analytics",
         "We count which screens you use to make the game better. Opt out any time at " + token,
         "Nothing about how you play is counted. Your opt-out page: " + token, false},
        {"toggle_advertising", "Personalised ads", "Reward videos may be picked for you.",
         "Reward videos are not picked for you.", false},
        {"toggle_notifications", "Notifications", "The game may remind you of a ready spin or a charged battery.",
         "No reminders.", false},
    };
    // Confirming needs one look at the analytics choice first.
    dialog.buttons = {{kConfirmButton, "Confirm", false}};
    return dialog;
}

ConsentDialog::Toggle* ConsentDialog::FindToggle(const std::string& id) {
    for (Toggle& t : toggles) {
        if (t.id == id) return &t;
    }
    return nullptr;
}

ConsentDialog::Button* ConsentDialog::FindButton(const std::string& id) {
    for (Button& b : buttons) {
        if (b.id == id) return &b;
    }
    return nullptr;
}

bool ConsentDialog::SetButtonInteractable(const std::string& id, bool interactable) {
    Button* button = FindButton(id);
    if (!button) {
        Debug::LogError("Consent dialog: no button '" + id + "'");
        return false;
    }
    button->interactable = interactable;
    return true;
}

// Only the showing state changes; toggles keep their values, so a dialog shown again starts from
// the earlier choices.
void ConsentDialog::Show(bool dismissible) {
    showing_ = true;
    dismissible_ = dismissible;
}

bool ConsentDialog::SetToggle(const std::string& id, bool isOn) {
    Toggle* toggle = FindToggle(id);
    if (!showing_ || !toggle) return false;
    // Setting a toggle to the state it already has succeeds without calling listeners, so a
    // listener that sets the same value again causes no endless loop.
    if (toggle->isOn == isOn) return true;
    toggle->isOn = isOn;
    ToggleStateUpdated.Invoke(*this, id, isOn);
    return true;
}

bool ConsentDialog::Confirm() {
    const Button* confirm = FindButton(kConfirmButton);
    if (!showing_ || !confirm || !confirm->interactable) return false;
    // Cleared before the listeners run: a listener that confirms or dismisses again is refused,
    // and one that calls Show keeps the dialog open.
    showing_ = false;
    Results results;
    for (const Toggle& t : toggles) results.emplace_back(t.id, t.isOn);
    Completed.Invoke(*this, results);
    return true;
}

bool ConsentDialog::Dismiss() {
    if (!showing_ || !dismissible_) return false;
    showing_ = false;
    Dismissed.Invoke(*this);
    return true;
}

} // namespace pw
