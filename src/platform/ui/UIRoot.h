#pragma once

#include "platform/gfx/Renderer.h"

namespace pw {

class GameObject;

// The entry points the backend calls every frame: pointer and back-key dispatch before the updates,
// and drawing of all canvases and the alert/toast overlays after them.
class UIRoot final {
public:
    // Dispatches this frame's pointer events and the back key. A press goes only to the topmost thing
    // under the pointer: a button, slider, scroll view or pointer handler of the UI, or, with no UI
    // under it, a world object's pointer handler. A window, dialog or overlay hides what lies beneath
    // it; a shown alert, ad or services list takes all input for itself, and ends the presses that
    // began below it.
    static void ProcessInput();
    // Draws every active canvas of the loaded screens in hierarchy order, then the alert and toasts.
    static void Draw(Renderer& renderer);
    // The canvas-space rectangle of a UI object; false when it has none or is not shown.
    static bool ScreenRectOf(const GameObject& object, Rect& out);
};

} // namespace pw
