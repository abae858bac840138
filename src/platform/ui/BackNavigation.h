#pragma once

#include "platform/runtime/CallbackList.h"
#include "platform/runtime/Component.h"

namespace pw {

class UIView;

// A screen's back action (the back key, or a back button calling GoBack): the most recently shown
// open view that closes on back is hidden (or runs its own back action); with none open, onBack runs when it has listeners, else
// the screen of build index backScreen loads (none when negative). A screen without an enabled
// BackNavigation ignores the back key, so screens with their own window history keep it to
// themselves.
class BackNavigation final : public ComponentOf<BackNavigation> {
public:
    int backScreen = -1;
    CallbackList<> onBack;

    void GoBack();

    // The open views the back action would close, topmost first.
    static std::vector<UIView*> OpenViews();
    // Routes the back key to the topmost open view with a back action of its own, else to the first
    // enabled BackNavigation of the loaded screens.
    static bool HandleBackKey();
};

} // namespace pw
