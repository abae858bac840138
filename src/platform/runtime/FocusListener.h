#pragma once

#include "platform/runtime/CallbackList.h"
#include "platform/runtime/Component.h"

namespace pw {

// Hands the app's focus changes to whatever a screen wires, the way an editor would hook a focus
// event without writing a component for each use.
class FocusListener final : public ComponentOf<FocusListener> {
public:
    CallbackList<> onFocusLost;
    CallbackList<> onFocusGained;

    void OnApplicationFocus(bool hasFocus) override;
};

} // namespace pw
