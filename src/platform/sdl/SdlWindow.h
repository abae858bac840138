#pragma once

#include <memory>
#include <string>

#include "platform/gfx/SdlRenderer.h"

struct SDL_Window;

namespace pw {

// Window size and mode from the settings file: windowWidth, windowHeight (points; a phone's
// portrait shape by default) and fullscreen.
struct WindowSettings {
    int width = 540;
    int height = 960;
    bool fullscreen = false;

    static WindowSettings FromSettings();
};

// The desktop window with its renderer: resizable, high-DPI aware, fullscreen on request.
class SdlWindow final {
public:
    static std::unique_ptr<SdlWindow> Open(const WindowSettings& settings, bool preferSoftware, std::string* error);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    SDL_Window* Handle() const { return window_; }
    SdlRenderer& Renderer() { return *renderer_; }
    void ToggleFullscreen();
    // A new size in points, as a page's canvas takes when the page changes shape; the renderer's
    // output follows at once, so input read before the next frame lands where that frame is drawn.
    void Resize(int width, int height);

private:
    explicit SdlWindow(SDL_Window* window) : window_(window) {}

    SDL_Window* window_;
    std::unique_ptr<SdlRenderer> renderer_;
};

} // namespace pw
