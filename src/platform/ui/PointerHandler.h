#pragma once

#include "platform/input/Input.h"
#include "platform/runtime/Component.h"

namespace pw {

// A component that hears presses from the input router rather than reading the pointer itself, so
// it never acts on a press that something on top of it took. It hears a press that begins on its
// object (a UI object, or a world object with a collider when no UI lies under the pointer), and
// that press's release wherever it happens; a press that something coming on top cancels ends with
// a release too.
class PointerHandler : public Component {
public:
    virtual void OnPointerDown(const PointerEvent& event) = 0;
    virtual void OnPointerUp(const PointerEvent& event) = 0;
};

} // namespace pw
