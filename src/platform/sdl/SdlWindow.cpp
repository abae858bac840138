/*
 * Opens the desktop window and its renderer and takes them down again in the reverse order. The
 * settings are clamped first, then the video subsystem, the window and the renderer are created in
 * turn, each needing the one before. Once the SdlWindow object exists, its destructor does the
 * cleaning up, also when opening fails halfway.
 */
#include "platform/sdl/SdlWindow.h"

#include <SDL.h>

#include <algorithm>

#include "platform/runtime/Application.h"
#include "platform/runtime/Debug.h"
#include "platform/storage/Settings.h"

namespace pw {
namespace {

// Smaller than this and the canvas's text stops being readable.
constexpr int kMinWidth = 180;
constexpr int kMinHeight = 320;

} // namespace

WindowSettings WindowSettings::FromSettings() {
    WindowSettings s;
    // A width of 100 in the settings becomes 180 and one of 20000 becomes 16384; the struct's own
    // default is handed over as the fallback.
    s.width = std::clamp(Settings::GetInt("windowWidth", s.width), kMinWidth, 16384);
    s.height = std::clamp(Settings::GetInt("windowHeight", s.height), kMinHeight, 16384);
    s.fullscreen = Settings::GetBool("fullscreen", false);
    return s;
}

std::unique_ptr<SdlWindow> SdlWindow::Open(const WindowSettings& settings, bool preferSoftware, std::string* error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        if (error) *error = std::string("cannot start the video system: ") + SDL_GetError();
        return nullptr;
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    const std::string title = "Puffworks " + Application::Version();
    SDL_Window* window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          settings.width, settings.height, flags);
    if (!window) {
        if (error) *error = std::string("cannot open the window: ") + SDL_GetError();
        // No SdlWindow exists yet to clean up, so the subsystem is released by hand.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_SetWindowMinimumSize(window, kMinWidth, kMinHeight);
    // From here the object owns the window: the early return below destroys it and quits the video
    // subsystem through the destructor.
    std::unique_ptr<SdlWindow> result(new SdlWindow(window));
    result->renderer_ = SdlRenderer::ForWindow(window, preferSoftware, error);
    if (!result->renderer_) return nullptr;
    Debug::Log("Window " + std::to_string(settings.width) + "x" + std::to_string(settings.height) + " with the " +
               result->renderer_->DriverName() + " renderer");
    return result;
}

SdlWindow::~SdlWindow() {
    // The renderer draws into the window, so it must go first. Left to the member's own
    // destruction, it would go only after this body had destroyed the window.
    renderer_.reset();
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void SdlWindow::ToggleFullscreen() {
    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    if (SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
        Debug::LogWarning(std::string("Cannot change fullscreen mode: ") + SDL_GetError());
    }
}

void SdlWindow::Resize(int width, int height) {
    SDL_SetWindowSize(window_, width, height);
    renderer_->OutputResized();
}

} // namespace pw
