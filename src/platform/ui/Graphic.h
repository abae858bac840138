#pragma once

#include "platform/gfx/Renderer.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/MathTypes.h"

namespace pw {

// Where and how one graphic is drawn this frame.
struct GraphicPaint {
    Rect rect;                // on the canvas
    Color tint{1, 1, 1, 1};   // the button state and the faded alpha of the groups above
    float rotationDegrees = 0.0f;
    // The canvas point the rotation turns about: the pivot of the turned object, so that what lies
    // inside it (a bottle's liquid) turns with it rather than about its own centre.
    Vector2 rotationPivot;
    float scale = 1.0f;       // of the canvas rectangle against the object's own units
};

// Something a UI object draws in its rectangle. With raycastTarget it catches taps (and hides what
// lies below from them).
class Graphic : public Component {
public:
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    bool raycastTarget = true;

    virtual void Draw(Renderer& renderer, const GraphicPaint& paint) const = 0;
};

} // namespace pw
