#pragma once

#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

namespace pw {
class Image;
class RectTransform;
class Slider;
}

// Shows a slider's value as a picture filled from the bottom, with an optional surface line riding
// on the level: the tank, the bottle and the lungs stand upright, while the slider itself fills
// left to right.
class GaugeFill final : public pw::ComponentOf<GaugeFill> {
public:
    pw::Ref<pw::Slider> slider;
    pw::Ref<pw::Image> fill;
    pw::Ref<pw::RectTransform> surface;

    void LateUpdate() override;
    void RemapReferences(const pw::CloneMap& map) override;
};
