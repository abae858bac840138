#pragma once

#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

namespace pw {
class Image;
}

// Keeps an empty picture holder out of sight: the image (or its whole object) shows only while the
// image has a picture.
class DeactivateSelf final : public pw::ComponentOf<DeactivateSelf> {
public:
    enum class Disable { GameObect = 0, Image = 1 };

    pw::Ref<pw::Image> image;
    Disable disable = Disable::GameObect;

    void Awake() override;
    void Start() override;

    void Recheck();
    void DeactivateIfImageIsNull(pw::Image& target);
    void DeactivateImageIfImageIsNull(pw::Image& target);

    void RemapReferences(const pw::CloneMap& map) override;
};
