#pragma once

#include "platform/runtime/Component.h"

// A background layer that keeps pace with the camera: linked to it, the layer moves along x by
// `speed` of every step the camera takes (1 stays with the camera, 0 stands with the world), so
// far layers drift past slower than the track.
class ParallaxBackground final : public pw::ComponentOf<ParallaxBackground> {
public:
    float speed = 0.0f;
    bool isLinkedToCamera = false;

    void Start() override;
    void LateUpdate() override;

private:
    float startX_ = 0.0f;
    float cameraStartX_ = 0.0f;
    bool placed_ = false;
};
