#pragma once

#include "platform/gfx/Renderer.h"

namespace pw {

class GameObject;

// The entry points the backend calls every frame: pointer and back-key dispatch before the updates,
// and drawing of all canvases and the alert/toast overlays after them.
class UIRoot final {
public:
    // Dispatches this frame's pointer events to buttons, sliders and scroll views (topmost first) and
    // the back key to back navigation. A shown alert takes all input for itself.
    static void ProcessInput();
    // Draws every active canvas of the loaded screens in hierarchy order, then the alert and toasts.
    static void Draw(Renderer& renderer);
    // The canvas-space rectangle of a UI object; false when it has none or is not shown.
    static bool ScreenRectOf(const GameObject& object, Rect& out);
};

} // namespace pw
