#pragma once

#include "platform/gfx/Renderer.h"
#include "platform/gfx/WorldDrawable.h"
#include "platform/runtime/MathTypes.h"
#include "platform/runtime/SpriteRef.h"

namespace pw {

// A sprite in the world, centred on its object (pivot 0.5, 0.5 by default), `size` world units
// before the object's scale, turned by its z rotation and tinted by `color`.
class SpriteRenderer : public ComponentOf<SpriteRenderer, WorldDrawable> {
public:
    SpriteRef sprite;
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    Vector2 size{1.0f, 1.0f};
    Vector2 pivot{0.5f, 0.5f};
    bool flipX = false;
    bool flipY = false;

    void Draw(Renderer& renderer, const Camera& camera) override;
    // The canvas rectangle the sprite covers when not rotated.
    Rect ScreenRect(const Camera& camera) const;
};

} // namespace pw
