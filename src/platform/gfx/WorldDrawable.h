#pragma once

#include "platform/runtime/Component.h"

namespace pw {

class Camera;
class Renderer;

// Something drawn in world space under the UI: sprites now, particle systems later. Drawables are
// ordered by sortingOrder, then along the application's transparency sort axis (further along it is
// drawn first, so behind), then by hierarchy order.
class WorldDrawable : public Component {
public:
    int sortingOrder = 0;

    virtual void Draw(Renderer& renderer, const Camera& camera) = 0;

protected:
    WorldDrawable() = default;
    WorldDrawable(const WorldDrawable&) = default;
};

} // namespace pw
