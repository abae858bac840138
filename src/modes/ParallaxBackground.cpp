/*
 * Places a layer from the camera's total offset since the start, not step by step, so rounding
 * errors do not pile up: at speed 0.5, a camera gone from 10 to 14 shifts the layer by 2.
 */
#include "modes/ParallaxBackground.h"

#include "platform/gfx/Camera.h"
#include "platform/runtime/GameObject.h"

void ParallaxBackground::Start() {
    startX_ = transform().localPosition.x;
    const pw::Camera* camera = pw::Camera::main();
    placed_ = camera != nullptr;
    if (camera) cameraStartX_ = camera->transform().position().x;
}

void ParallaxBackground::LateUpdate() {
    const pw::Camera* camera = pw::Camera::main();
    if (!isLinkedToCamera || !camera) return;
    const float cameraX = camera->transform().position().x;
    // Start found no camera, so the first one seen while linked sets the zero point; measured from
    // 0, the layer would jump.
    if (!placed_) {
        cameraStartX_ = cameraX;
        placed_ = true;
    }
    transform().localPosition.x = startX_ + (cameraX - cameraStartX_) * speed;
}
