#pragma once

#include "platform/runtime/CallbackList.h"
#include "platform/runtime/Component.h"

namespace pw {

// A button: its click callbacks run when the player taps it while it is interactable.
class Button : public ComponentOf<Button> {
public:
    bool interactable = true;
    CallbackList<> onClick;

    // What a tap does; returns whether the click went through.
    bool Click();
};

} // namespace pw
