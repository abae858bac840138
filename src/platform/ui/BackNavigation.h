#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/runtime/CallbackList.h"
#include "platform/runtime/Component.h"

namespace pw {

class UIView;

// The back action answers what lies on top first, one step at a time: an alert, then the most
// recently shown pop-up, then the page. Pop-ups form a stack ordered by when they were shown: every
// open named view that closes on back is on it by being shown, and a pop-up of another kind (a
// drawer) pushes a handler while it is out. The top of the stack takes the back key on every
// screen, whether the screen walks its pages with a BackNavigation or with a window history of its
// own that reads the key after the UI has passed it on.
//
// As a component, a screen's page-level back action (the back key, or a back button calling
// GoBack): with no pop-up open, onBack runs when it has listeners, else the screen of build index
// backScreen loads (none when negative). A screen without an enabled BackNavigation leaves the key
// to its own window history.
class BackNavigation final : public ComponentOf<BackNavigation> {
public:
    int backScreen = -1;
    CallbackList<> onBack;

    void GoBack();

    // Puts the owner's handler on top of the stack (replacing one it had) until it is removed. The
    // handler is skipped while the owner is disabled or inactive, and dropped once it is destroyed.
    static void Push(Component& owner, std::function<void()> onBackAction);
    static void Remove(const Component& owner);
    // The ordinal of a pop-up shown now: higher is nearer the top.
    static std::uint64_t NextShownOrder();

    // The open views the back action would close, topmost first.
    static std::vector<UIView*> OpenViews();
    // Closes the pop-up on top of the stack; false when none is open.
    static bool CloseTopPopup();
    // Routes the back key to the pop-up on top, else to the first enabled BackNavigation of the
    // loaded screens; false when neither takes it.
    static bool HandleBackKey();
};

} // namespace pw
