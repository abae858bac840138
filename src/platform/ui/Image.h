#pragma once

#include "platform/runtime/Component.h"
#include "platform/runtime/MathTypes.h"
#include "platform/runtime/SpriteRef.h"

namespace pw {

enum class ImageFill { None, Horizontal, Vertical, Radial };

// A picture in the UI. A filled image shows only `fillAmount` (0..1) of itself, for bars and gauges.
class Image : public ComponentOf<Image> {
public:
    SpriteRef sprite;
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    ImageFill fill = ImageFill::None;
    float fillAmount = 1.0f;
    bool preserveAspect = false;
};

} // namespace pw
