/*
 * Holds the alerts and toasts in memory and logs each one as it arrives. ShowAlert appends to a
 * queue, CurrentAlert exposes its front, and Answer removes that front and passes the chosen index
 * to its callback.
 */
#include "platform/services/NativeDialogs.h"

#include "platform/runtime/DataError.h"
#include "platform/runtime/Debug.h"

namespace pw {
namespace {

struct DialogState {
    std::deque<NativeAlert> alerts;
    std::vector<std::string> toasts;
};

DialogState& State() {
    static DialogState state;
    return state;
}

} // namespace

void NativeDialogs::ShowAlert(std::string title, std::string message, std::vector<std::string> buttons,
                              std::function<void(int)> onAnswer) {
    // Logged before the next line moves the strings away.
    Debug::Log("Alert: " + title + " - " + message);
    State().alerts.push_back(NativeAlert{std::move(title), std::move(message), std::move(buttons), std::move(onAnswer)});
}

void NativeDialogs::ShowToast(std::string text) {
    Debug::Log("Toast: " + text);
    State().toasts.push_back(std::move(text));
}

bool NativeDialogs::HasAlert() { return !State().alerts.empty(); }

const NativeAlert* NativeDialogs::CurrentAlert() {
    // The pointer stays valid while more alerts are queued, but not once this one is answered or
    // Reset runs.
    return State().alerts.empty() ? nullptr : &State().alerts.front();
}

bool NativeDialogs::Answer(int buttonIndex) {
    auto& alerts = State().alerts;
    if (alerts.empty()) return false;
    if (buttonIndex < 0 || buttonIndex >= static_cast<int>(alerts.front().buttons.size())) return false;
    // Taken off the queue before the callback runs, so a callback that shows or answers an alert
    // works on the remaining queue.
    NativeAlert alert = std::move(alerts.front());
    alerts.pop_front();
    if (alert.onAnswer) Dispatch("alert answer", [&] { alert.onAnswer(buttonIndex); });
    return true;
}

bool NativeDialogs::AnswerBack() { return Answer(0); }

const std::vector<std::string>& NativeDialogs::Toasts() { return State().toasts; }

void NativeDialogs::Reset() { State() = DialogState{}; }

} // namespace pw
