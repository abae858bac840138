/*
 * Finds the camera to draw with and converts points between canvas and world, both ways through
 * the same scale.
 */
#include "platform/gfx/Camera.h"

#include "platform/gfx/Renderer.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/SceneManager.h"

namespace pw {
namespace {

constexpr Vector2 kCanvas = kReferenceCanvas;

} // namespace

Camera* Camera::main() {
    Camera* first = nullptr;
    // The active scene is searched first, yet a tagged camera in the persistent scene still beats
    // an untagged one here.
    for (Scene* scene : {&SceneManager::ActiveScene(), &SceneManager::PersistentScene()}) {
        for (const auto& root : scene->RootObjects()) {
            for (Camera* camera : root->GetComponentsInChildren<Camera>()) {
                if (!camera->enabled()) continue;
                if (camera->gameObject().CompareTag("MainCamera")) return camera;
                if (!first) first = camera;
            }
        }
    }
    return first;
}

float Camera::PixelsPerUnit() const {
    // A size of 5 gives 960 / 10 = 96; the fallback of 1 keeps the division in ScreenToWorldPoint
    // defined.
    return orthographicSize > 0.0f ? kCanvas.y / (2.0f * orthographicSize) : 1.0f;
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    const Vector3 eye = transform().position();
    const float ppu = PixelsPerUnit();
    // Canvas y runs down and world y up, hence the minus.
    return {eye.x + (screen.x - kCanvas.x * 0.5f) / ppu, eye.y - (screen.y - kCanvas.y * 0.5f) / ppu, screen.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    const Vector3 eye = transform().position();
    const float ppu = PixelsPerUnit();
    return {kCanvas.x * 0.5f + (world.x - eye.x) * ppu, kCanvas.y * 0.5f - (world.y - eye.y) * ppu, world.z - eye.z};
}

} // namespace pw
