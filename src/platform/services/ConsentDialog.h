#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/runtime/CallbackList.h"

namespace pw {

// The services layer's consent dialog as its settings describe it: a title, a message, toggles
// (each with the texts shown while it is on and while it is off) and buttons, found by id. The
// player changes toggles, confirms (only while the confirm button is interactable) or, when the
// dialog was shown as dismissible, closes it; each action goes to the dialog's listeners.
class ConsentDialog final {
public:
    struct Toggle {
        std::string id;
        std::string label;
        std::string onText;
        std::string offText;
        bool isOn = false;
        const std::string& Text() const { return isOn ? onText : offText; }
    };
    struct Button {
        std::string id;
        std::string label;
        bool interactable = true;
    };
    // Toggle id and state, in the dialog's order.
    using Results = std::vector<std::pair<std::string, bool>>;

    static constexpr const char* kConfirmButton = "button_confirm";
    // Where the analytics toggle's texts name the player's opt-out page; the game puts the address in.
    static constexpr const char* kOptOutUrlToken = "{ANALYTICS_OPT_OUT_URL}";

    std::string title;
    std::string message;
    std::vector<Toggle> toggles;
    std::vector<Button> buttons;

    CallbackList<ConsentDialog&, const std::string&, bool> ToggleStateUpdated;
    CallbackList<ConsentDialog&> Dismissed;
    CallbackList<ConsentDialog&, const Results&> Completed;

    // The dialog as the game's services settings set it up; its analytics texts carry kOptOutUrlToken.
    static ConsentDialog FromServicesSettings();

    Toggle* FindToggle(const std::string& id);
    Button* FindButton(const std::string& id);
    // False (and logged) when the dialog has no such button.
    bool SetButtonInteractable(const std::string& id, bool interactable);

    void Show(bool dismissible);
    bool IsShowing() const { return showing_; }
    bool IsDismissible() const { return dismissible_; }

    // The player's actions; each is refused (false) while the dialog is not showing.
    bool SetToggle(const std::string& id, bool isOn);
    bool Confirm();
    bool Dismiss();

private:
    bool showing_ = false;
    bool dismissible_ = false;
};

} // namespace pw
