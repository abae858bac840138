/*
 * Passes the engine's focus change to one of two callback lists.
 */
#include "platform/runtime/FocusListener.h"

namespace pw {

void FocusListener::OnApplicationFocus(bool hasFocus) {
    if (hasFocus) onFocusGained.Invoke();
    else onFocusLost.Invoke();
}

} // namespace pw
