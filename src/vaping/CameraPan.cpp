/*
 * Glides a camera to a set position and size. StartMoving records the current view, then Move
 * blends from it frame by frame.
 */
#include "vaping/CameraPan.h"

#include <algorithm>

#include "core/ErrorManager.h"
#include "platform/gfx/Camera.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Time.h"

namespace {

float Lerp(float a, float b, float t) { return a + (b - a) * t; }

} // namespace

void CameraPan::StartMoving() {
    if (!ErrorManager::NotNull(cam, "cam")) return;
    const pw::Vector3 p = cam->transform().position();
    startPos = {p.x, p.y};
    startSize = cam->orthographicSize;
    StartCoroutine(Move());
}

pw::Task CameraPan::Move() {
    float t = 0.0f;
    while (t <= 1.0f) {
        // The loop ends only after a frame with t above 1, which the clamp turns into the exact
        // end view.
        t += pw::Time::DeltaTime() / seconds;
        const float c = std::clamp(t, 0.0f, 1.0f);
        // Smoothstep: a quarter of the time covers 0.15625 of the way.
        const float a = c * c * (3.0f - 2.0f * c);
        if (pw::Camera* camera = cam.Get()) {
            camera->transform().SetPosition({Lerp(startPos.x, movePos.x, a), Lerp(startPos.y, movePos.y, a), -10.0f});
            camera->orthographicSize = Lerp(startSize, finalSize, a);
        }
        co_await pw::NextFrame{};
    }
}
