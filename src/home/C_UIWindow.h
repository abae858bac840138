#pragma once

#include <string>

#include "platform/runtime/CallbackList.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

class C_UICanvas;

// A panel of the game's own window system, known to the screen's C_UISystem by its type name.
// Windows with their own opening or closing behaviour derive from it.
class C_UIWindow : public pw::ComponentOf<C_UIWindow> {
public:
    std::string type;
    bool canGoBackFrom = true;
    pw::Ref<C_UICanvas> parentCanvas;
    pw::CallbackList<> Events_open;
    pw::CallbackList<> Events_close;

    virtual void OpenWindow();
    virtual void CloseWindow();

    void RemapReferences(const pw::CloneMap& map) override;
};
