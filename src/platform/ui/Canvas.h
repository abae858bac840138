#pragma once

#include "platform/runtime/Component.h"
#include "platform/runtime/MathTypes.h"

namespace pw {

// The root of a UI tree. It covers the whole reference canvas; canvases draw in ascending sorting
// order (ties in scene order, the surviving objects after the screen's own), and input reaches the
// topmost first.
class Canvas final : public ComponentOf<Canvas> {
public:
    static constexpr Vector2 kReferenceSize{540.0f, 960.0f};

    int sortingOrder = 0;
};

} // namespace pw
