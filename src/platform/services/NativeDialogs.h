#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace pw {

struct NativeAlert {
    std::string title;
    std::string message;
    std::vector<std::string> buttons;
    std::function<void(int)> onAnswer;
};

// The platform's modal alerts (one or two buttons, answered by index, the last one the main answer)
// and short toasts. Alerts queue: the first one is the one on screen until it is answered.
class NativeDialogs final {
public:
    static void ShowAlert(std::string title, std::string message, std::vector<std::string> buttons,
                          std::function<void(int)> onAnswer);
    static void ShowToast(std::string text);

    static bool HasAlert();
    static const NativeAlert* CurrentAlert();
    // Answers the alert on screen; an index outside its buttons is ignored.
    static bool Answer(int buttonIndex);
    // The back action on the alert on screen: its first button, which backs out (a two-button
    // alert's cancel, a one-button alert's only answer). False when no alert is shown.
    static bool AnswerBack();

    static const std::vector<std::string>& Toasts();
    static void Reset();
};

} // namespace pw
