#pragma once

#include "platform/runtime/SpriteRef.h"
#include "platform/ui/Graphic.h"

namespace pw {

enum class ImageFill { None, Horizontal, Vertical, Radial };

// A picture in the UI, or a plain (rounded) panel of its colour when it has no sprite. A filled image
// shows only `fillAmount` (0..1) of itself, for bars and gauges: horizontal from the left, vertical
// from the bottom, radial clockwise from the top.
class Image final : public ComponentOf<Image, Graphic> {
public:
    SpriteRef sprite;
    ImageFill fill = ImageFill::None;
    float fillAmount = 1.0f;
    bool preserveAspect = false;
    float cornerRadius = 0.0f;
    bool flipX = false;
    bool flipY = false;

    void Draw(Renderer& renderer, const GraphicPaint& paint) const override;

private:
    void DrawRadial(Renderer& renderer, TextureId texture, const Rect& rect, Color color, float amount) const;
    // `part` with the texture's `uv` window as one quad turned about the paint's pivot; corners
    // stay square while turned.
    static void DrawTurned(Renderer& renderer, TextureId texture, const Rect& part, const Rect& uv, Color color,
                           const GraphicPaint& paint);
};

} // namespace pw
