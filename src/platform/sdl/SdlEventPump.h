#pragma once

#include <functional>
#include <map>

#include "platform/gfx/CanvasViewport.h"

union SDL_Event;
struct SDL_Window;

namespace pw {

// Turns SDL events into the game's input: the mouse as pointer 0, each finger as a pointer of its
// own (1, 2, …), positions in canvas units; Backspace and Escape as the back action; F11 toggles
// fullscreen; focus and quit go to the handlers.
class SdlEventPump final {
public:
    struct Handlers {
        std::function<void(bool)> focus;
        std::function<void()> quit;
        std::function<void()> toggleFullscreen;
    };

    SdlEventPump(SDL_Window* window, Handlers handlers) : window_(window), handlers_(std::move(handlers)) {}

    // Reads every waiting event. `viewport` is where the canvas lies on the renderer's output.
    void Pump(const CanvasViewport& viewport);
    void Handle(const SDL_Event& event, const CanvasViewport& viewport);

private:
    Vector2 WindowPointToCanvas(float x, float y, const CanvasViewport& viewport) const;
    Vector2 FingerToCanvas(float x, float y, const CanvasViewport& viewport) const;
    int PointerOfFinger(long long finger, bool release);

    SDL_Window* window_;
    Handlers handlers_;
    std::map<long long, int> fingers_;
};

} // namespace pw
