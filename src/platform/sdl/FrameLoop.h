#pragma once

#include <functional>

#include "platform/runtime/Engine.h"
#include "platform/script/ScriptHost.h"

namespace pw {

class ScriptRunner;
class SdlRenderer;

// One frame of the game as both backends run it, a step that returns (the browser's frame callback
// could call it): the script's commands -> the game's step (UI input first, at BeforeUpdate) ->
// clearing the frame's input -> drawing the world, then the UI and its overlays -> the script's
// after-frame work (screenshots). The window's event pump runs just before.
class FrameLoop final {
public:
    // `renderer` may be null: the game then runs without drawing.
    FrameLoop(std::function<void(float)> step, SdlRenderer* renderer);
    ~FrameLoop();
    FrameLoop(const FrameLoop&) = delete;
    FrameLoop& operator=(const FrameLoop&) = delete;

    void SetScript(ScriptRunner* runner) { script_ = runner; }
    void RunFrame(float seconds);
    void Draw();
    bool Draws() const { return renderer_ != nullptr; }
    // A script host whose screenshots come from this loop's renderer.
    ScriptHost MakeScriptHost(std::function<void(bool)> setFocus);
    SdlRenderer* Renderer() const { return renderer_; }

private:
    std::function<void(float)> step_;
    SdlRenderer* renderer_;
    ScriptRunner* script_ = nullptr;
    Engine::HookId uiHook_ = 0;
};

} // namespace pw
