/*
 * Runs a frame in a fixed order: the script's input, the game step, the end of the input frame,
 * drawing, and the script's follow-up, which may read the drawn pixels. UI input is handled by an
 * engine hook that lives as long as the loop. Without a renderer nothing is drawn.
 */
#include "platform/sdl/FrameLoop.h"

#include "platform/gfx/SdlRenderer.h"
#include "platform/gfx/WorldRenderer.h"
#include "platform/input/Input.h"
#include "platform/script/ScriptRunner.h"
#include "platform/ui/Theme.h"
#include "platform/ui/UIRoot.h"

namespace pw {

FrameLoop::FrameLoop(std::function<void(float)> step, SdlRenderer* renderer)
    : step_(std::move(step)), renderer_(renderer) {
    uiHook_ = Engine::Instance().AddFrameHook(FrameStage::BeforeUpdate, [] { UIRoot::ProcessInput(); });
}

FrameLoop::~FrameLoop() { Engine::Instance().RemoveFrameHook(uiHook_); }

void FrameLoop::RunFrame(float seconds) {
    if (script_) script_->BeforeFrame(seconds);
    step_(seconds);
    Input::EndFrame();
    if (renderer_) Draw();
    if (script_) script_->AfterFrame();
}

void FrameLoop::Draw() {
    Color background = Theme::Background;
    WorldRenderer::Background(background);
    renderer_->BeginFrame(background);
    WorldRenderer::Draw(*renderer_);
    UIRoot::Draw(*renderer_);
    renderer_->EndFrame();
}

ScriptHost FrameLoop::MakeScriptHost(std::function<void(bool)> setFocus) {
    ScriptHost host;
    host.setFocus = std::move(setFocus);
    // Without readFrame a screenshot command fails with a message.
    if (!renderer_) return host;
    // Both lambdas keep this loop's address, so the host must not outlive it.
    host.captureNextFrame = [this] { renderer_->CaptureNextFrame(); };
    host.readFrame = [this](RasterImage& image) {
        return renderer_->ReadPixels(image.width, image.height, image.rgba);
    };
    return host;
}

} // namespace pw
