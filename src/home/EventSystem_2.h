#pragma once

#include "platform/runtime/CallbackList.h"
#include "platform/ui/PointerHandler.h"

// Passes presses and releases on its object to the screen: hold-to-act controls listen here.
class EventSystem_2 final : public pw::ComponentOf<EventSystem_2, pw::PointerHandler> {
public:
    pw::CallbackList<> PointerDown;
    pw::CallbackList<> PointerUp;

    void OnPointerDown(const pw::PointerEvent& event) override;
    void OnPointerUp(const pw::PointerEvent& event) override;
    void OnDisable() override { pressedPointer_ = -1; }

private:
    // The pointer that went down on the object; its release is reported wherever it happens.
    int pressedPointer_ = -1;
};
