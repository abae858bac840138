/*
 * Prepares a run without window or sound: SDL is pointed at its dummy drivers, and the frame loop
 * gets the step callback and, if wanted, an in-memory renderer.
 */
#include "platform/headless/HeadlessBackend.h"

#include <SDL.h>


namespace pw {

void HeadlessBackend::UseDummyDrivers() {
    // The final 1 replaces a value already set in the environment.
    SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
    SDL_setenv("SDL_RENDER_DRIVER", "software", 1);
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
}

HeadlessBackend::HeadlessBackend(std::function<void(float)> step, bool draw) {
    UseDummyDrivers();
    if (draw) {
        renderer_ = SdlRenderer::Offscreen(static_cast<int>(kReferenceCanvas.x), static_cast<int>(kReferenceCanvas.y), &error_);
    }
    // The loop gets a plain pointer, null when nothing is drawn. renderer_ is declared before
    // loop_, so it is destroyed after it.
    loop_ = std::make_unique<FrameLoop>(std::move(step), renderer_.get());
}

HeadlessBackend::~HeadlessBackend() = default;

bool HeadlessBackend::IsReady(std::string* error) const {
    if (error_.empty()) return true;
    if (error) *error = error_;
    return false;
}

} // namespace pw
