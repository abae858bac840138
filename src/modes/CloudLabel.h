#pragma once

#include <vector>

#include "platform/gfx/ParticleSystem.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

namespace pw {
class Camera;
class RectTransform;
}

// A name that floats above a cloud while it flies, so two clouds on one field can be told apart:
// after every frame it stands over the middle of the cloud's first particles, and it is hidden
// while the cloud has none or is out of the view.
class CloudLabel final : public pw::ComponentOf<CloudLabel> {
public:
    // Particles read to find the cloud's middle; a larger cloud is placed by its first ones.
    static constexpr int kSampleSize = 256;

    pw::Ref<pw::ParticleSystem> cloud;
    pw::Ref<pw::Camera> camera;
    // The label, a child of the canvas placed from its top-left corner.
    pw::Ref<pw::RectTransform> label;
    // Canvas units between the cloud's middle and the label.
    float lift = 70.0f;
    // Canvas units at the top that the label keeps clear of (the screen's own controls).
    float topMargin = 0.0f;

    void LateUpdate() override;
    void RemapReferences(const pw::CloneMap& map) override;

private:
    std::vector<pw::Particle> sample_ = std::vector<pw::Particle>(kSampleSize);
};
