#pragma once

#include "platform/runtime/CallbackList.h"
#include "platform/runtime/Component.h"

// A canvas that holds windows. It reports opening once it is shown, and closing while it is still
// on screen, so listeners can still read what it shows.
class C_UICanvas final : public pw::ComponentOf<C_UICanvas> {
public:
    pw::CallbackList<> Events_open;
    pw::CallbackList<> Events_close;

    void Open_Canvas();
    void Close_Canvas();
};
