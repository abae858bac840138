/*
 * Follows one pointer at a time, ignoring other presses until that one is released, so a second
 * finger does not start the action twice.
 */
#include "home/EventSystem_2.h"

void EventSystem_2::OnPointerDown(const pw::PointerEvent& event) {
    if (pressedPointer_ >= 0) return;
    pressedPointer_ = event.pointerId;
    PointerDown.Invoke();
}

void EventSystem_2::OnPointerUp(const pw::PointerEvent& event) {
    if (event.pointerId != pressedPointer_) return;
    pressedPointer_ = -1;
    PointerUp.Invoke();
}
