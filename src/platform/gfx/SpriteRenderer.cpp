#include "platform/gfx/SpriteRenderer.h"

#include <cmath>

#include "platform/gfx/Camera.h"
#include "platform/gfx/Renderer.h"
#include "platform/runtime/GameObject.h"

namespace pw {

Rect SpriteRenderer::ScreenRect(const Camera& camera) const {
    const Vector3 scale = transform().lossyScale();
    const float ppu = camera.PixelsPerUnit();
    float w = size.x * std::fabs(scale.x) * ppu;
    float h = size.y * std::fabs(scale.y) * ppu;
    // A sprite turned out of the screen's plane (about x or y) is seen edge-on in part: its sides
    // shrink to what the view shows of them, so a sign spinning on its post narrows and widens.
    const Quaternion turn = transform().rotation();
    if (turn.x != 0.0f || turn.y != 0.0f) {
        const Vector3 right = turn * Vector3{1, 0, 0};
        const Vector3 up = turn * Vector3{0, 1, 0};
        w *= std::hypot(right.x, right.y);
        h *= std::hypot(up.x, up.y);
    }
    const Vector3 centre = camera.WorldToScreenPoint(transform().position());
    // The pivot counts from the sprite's bottom-left in world space, and screen y runs down.
    return {centre.x - pivot.x * w, centre.y - (1.0f - pivot.y) * h, w, h};
}

void SpriteRenderer::Draw(Renderer& renderer, const Camera& camera) {
    if (!sprite.IsSet() || color.a <= 0.0f) return;
    const Rect dst = ScreenRect(camera);
    if (dst.w <= 0.0f || dst.h <= 0.0f) return;
    const Vector3 scale = transform().lossyScale();
    const TextureId texture = renderer.Sprite(sprite, {dst.w, dst.h});
    renderer.DrawTexture(texture, dst, color, transform().eulerAngles().z, {pivot.x, 1.0f - pivot.y},
                         flipX != (scale.x < 0.0f), flipY != (scale.y < 0.0f));
}

} // namespace pw
