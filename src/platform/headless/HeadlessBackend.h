#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/gfx/SdlRenderer.h"
#include "platform/sdl/FrameLoop.h"

namespace pw {

// The game with no window: SDL's dummy video driver, software rendering into memory (the same pixels
// on every machine) or no drawing at all, no audio device (the mixer only counts what is played), and
// a fixed frame time.
class HeadlessBackend final {
public:
    static constexpr float kFrameSeconds = 1.0f / 60.0f;

    // Selects the dummy drivers; call before anything starts SDL.
    static void UseDummyDrivers();

    // `draw` false runs the game without a renderer (faster; no screenshots).
    HeadlessBackend(std::function<void(float)> step, bool draw);
    ~HeadlessBackend();
    HeadlessBackend(const HeadlessBackend&) = delete;
    HeadlessBackend& operator=(const HeadlessBackend&) = delete;

    // False (with the reason) when drawing was asked for and the renderer could not start.
    bool IsReady(std::string* error) const;
    void RunFrame() { loop_->RunFrame(kFrameSeconds); }
    FrameLoop& Loop() { return *loop_; }
    SdlRenderer* Renderer() const { return renderer_.get(); }

private:
    std::unique_ptr<SdlRenderer> renderer_;
    std::unique_ptr<FrameLoop> loop_;
    std::string error_;
};

} // namespace pw
