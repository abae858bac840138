/*
 * Drains SDL's event queue once per pump and translates each event into pointer or key input, or
 * into a call to one of the handlers. Positions pass from window points to output pixels and then,
 * through the viewport, to canvas units; finger positions are first scaled up to window points.
 * The finger table lives across pumps, so a touch keeps its pointer id from the first event to the
 * lift.
 */
#include "platform/sdl/SdlEventPump.h"

#include <SDL.h>

#include <algorithm>

#include "platform/input/Input.h"

namespace pw {
namespace {

// Output pixels per window point (above 1 on high-DPI screens).
Vector2 PixelRatio(SDL_Window* window) {
    int ww = 0, wh = 0, pw = 0, ph = 0;
    SDL_GetWindowSize(window, &ww, &wh);
    SDL_Renderer* renderer = SDL_GetRenderer(window);
    // Without a renderer or a usable size, points count as pixels; this also keeps a zero window
    // size out of the divisions below.
    if (!renderer || SDL_GetRendererOutputSize(renderer, &pw, &ph) != 0 || ww <= 0 || wh <= 0) return {1.0f, 1.0f};
    return {static_cast<float>(pw) / ww, static_cast<float>(ph) / wh};
}

} // namespace

Vector2 SdlEventPump::WindowPointToCanvas(float x, float y, const CanvasViewport& viewport) const {
    const Vector2 ratio = window_ ? PixelRatio(window_) : Vector2{1.0f, 1.0f};
    return viewport.ToCanvas({x * ratio.x, y * ratio.y});
}

Vector2 SdlEventPump::FingerToCanvas(float x, float y, const CanvasViewport& viewport) const {
    int w = 0, h = 0;
    // SDL gives finger positions as fractions of the window. In a window 540 points wide, x = 0.5
    // becomes 270 points, and at a pixel ratio of 2 that is output pixel 540.
    if (window_) SDL_GetWindowSize(window_, &w, &h);
    return WindowPointToCanvas(x * w, y * h, viewport);
}

int SdlEventPump::PointerOfFinger(long long finger, bool release) {
    auto it = fingers_.find(finger);
    int id = 0;
    if (it != fingers_.end()) {
        id = it->second;
    } else {
        // The lowest free id from 1, so that two-finger play shows ids 1 and 2.
        id = 1;
        while (std::any_of(fingers_.begin(), fingers_.end(), [id](const auto& f) { return f.second == id; })) ++id;
        fingers_[finger] = id;
    }
    // The id is read before the entry goes, so the lifting event still carries it. With fingers 1
    // and 2 down, lifting the first frees id 1 for the next touch while the other stays 2.
    if (release) fingers_.erase(finger);
    return id;
}

void SdlEventPump::Pump(const CanvasViewport& viewport) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) Handle(event, viewport);
}

void SdlEventPump::Handle(const SDL_Event& event, const CanvasViewport& viewport) {
    switch (event.type) {
    case SDL_QUIT:
        if (handlers_.quit) handlers_.quit();
        break;
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED && handlers_.focus) handlers_.focus(true);
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST && handlers_.focus) handlers_.focus(false);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        // Touches arrive as finger events too; their mouse copies would count twice.
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
        // The mouse is always pointer 0, which cannot clash with fingers because their ids start
        // at 1.
        Input::Push({0, event.type == SDL_MOUSEBUTTONDOWN ? PointerPhase::Down : PointerPhase::Up,
                     WindowPointToCanvas(static_cast<float>(event.button.x), static_cast<float>(event.button.y), viewport)});
        break;
    case SDL_MOUSEMOTION:
        if (event.motion.which == SDL_TOUCH_MOUSEID) break;
        // Moves are passed on whether or not a button is held; telling a drag from a hover is left
        // to the reader of the input.
        Input::Push({0, PointerPhase::Move,
                     WindowPointToCanvas(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y), viewport)});
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION: {
        const PointerPhase phase = event.type == SDL_FINGERDOWN ? PointerPhase::Down
                                   : event.type == SDL_FINGERUP ? PointerPhase::Up
                                                                : PointerPhase::Move;
        const int id = PointerOfFinger(static_cast<long long>(event.tfinger.fingerId), phase == PointerPhase::Up);
        Input::Push({id, phase, FingerToCanvas(event.tfinger.x, event.tfinger.y, viewport)});
        break;
    }
    case SDL_KEYDOWN:
        // A held key makes SDL send repeated key-down events; only the first press counts, so
        // holding F11 does not flip the mode back and forth.
        if (event.key.repeat) break;
        switch (event.key.keysym.sym) {
        case SDLK_BACKSPACE:
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            Input::PushKey(Key::Back);
            break;
        case SDLK_F11:
            Input::PushKey(Key::Fullscreen);
            if (handlers_.toggleFullscreen) handlers_.toggleFullscreen();
            break;
        default:
            Input::PushKey(Key::Other);
            break;
        }
        break;
    default:
        break;
    }
}

} // namespace pw
