/*
 * Draws a sprite or a plain panel, cut down to its filled part. Draw works out the tint and the
 * fill, then picks one route: a triangle fan for a partial radial fill, a turned quad when there
 * is rotation, or the renderer's direct calls otherwise. The filled rectangle and its texture
 * window are cut together, so a bar reveals its picture instead of squeezing it.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "platform/ui/Theme.h"

namespace pw {

void Image::Draw(Renderer& renderer, const GraphicPaint& paint) const {
    const Rect& rect = paint.rect;
    const Color c = color * paint.tint;
    // Leaving here avoids fetching a sprite for something invisible, and keeps zero sizes away
    // from the divisions in DrawRadial.
    if (c.a <= 0.0f || rect.w <= 0.0f || rect.h <= 0.0f) return;
    const float amount = fill == ImageFill::None ? 1.0f : std::clamp(fillAmount, 0.0f, 1.0f);
    if (amount <= 0.0f) return;
    // Rasterising per whole unit keeps the sprite cache from filling up during scale animations.
    const TextureId texture = sprite.IsSet() ? renderer.Sprite(sprite, {std::round(rect.w), std::round(rect.h)}) : kNoTexture;

    // A full radial fill needs no fan and goes on as an ordinary rectangle.
    if (fill == ImageFill::Radial && amount < 1.0f) {
        DrawRadial(renderer, texture, rect, c, amount);
        return;
    }
    Rect part = rect;
    Rect uv{0.0f, 0.0f, 1.0f, 1.0f};
    if (fill == ImageFill::Horizontal) {
        part.w = rect.w * amount;
        uv.w = amount;
    } else if (fill == ImageFill::Vertical) {
        part.h = rect.h * amount;
        // The bottom edge stays put: at amount 0.25 and height 100 the part starts 75 units down
        // and shows the texture from 0.75 to 1.
        part.y = rect.y + rect.h - part.h;
        uv = {0.0f, 1.0f - amount, 1.0f, amount};
    }
    if (paint.rotationDegrees != 0.0f) {
        DrawTurned(renderer, texture, part, uv, c, paint);
    } else if (texture == kNoTexture) {
        // Limits the radius to half the shorter side, so a nearly empty bar still gets a valid
        // shape.
        const float radius = std::min({cornerRadius, part.w * 0.5f, part.h * 0.5f});
        if (radius > 0.0f) renderer.FillRoundedRect(part, radius, c);
        else renderer.FillRect(part, c);
    } else if (amount < 1.0f) {
        renderer.DrawTexturePart(texture, uv, part, c);
    } else {
        renderer.DrawTexture(texture, rect, c, paint.rotationDegrees, {0.5f, 0.5f}, flipX, flipY);
    }
}

// Turns the four corners itself and keeps their texture coordinates, so the picture turns with the
// quad.
void Image::DrawTurned(Renderer& renderer, TextureId texture, const Rect& part, const Rect& uv, Color color,
                       const GraphicPaint& paint) {
    const float radians = paint.rotationDegrees * std::numbers::pi_v<float> / 180.0f;
    const float cs = std::cos(radians);
    const float sn = std::sin(radians);
    const Vector2 o = paint.rotationPivot;
    // Counter-clockwise on a screen whose y runs down.
    const auto turned = [&](float x, float y) {
        const float dx = x - o.x;
        const float dy = y - o.y;
        // At 90 degrees a point one unit right of the pivot lands one unit above it.
        return Vector2{o.x + dx * cs + dy * sn, o.y - dx * sn + dy * cs};
    };
    const std::vector<Vertex> vertices = {
        {turned(part.x, part.y), color, {uv.x, uv.y}},
        {turned(part.x + part.w, part.y), color, {uv.x + uv.w, uv.y}},
        {turned(part.x + part.w, part.y + part.h), color, {uv.x + uv.w, uv.y + uv.h}},
        {turned(part.x, part.y + part.h), color, {uv.x, uv.y + uv.h}},
    };
    renderer.DrawGeometry(texture, vertices, {0, 1, 2, 0, 2, 3});
}

// Builds a fan from the centre to points along the rectangle's edge. Texture coordinates come from
// each point's place in the rectangle, so the picture stays still as the amount grows.
void Image::DrawRadial(Renderer& renderer, TextureId texture, const Rect& rect, Color c, float amount) const {
    const Vector2 centre{rect.x + rect.w * 0.5f, rect.y + rect.h * 0.5f};
    const auto vertex = [&](Vector2 p) {
        return Vertex{p, c, Vector2{(p.x - rect.x) / rect.w, (p.y - rect.y) / rect.h}};
    };
    // Points on the rectangle's edge, clockwise from the top (y runs down).
    const auto edgePoint = [&](float angle) {
        const float dx = std::sin(angle);
        const float dy = -std::cos(angle);
        const float hw = rect.w * 0.5f;
        const float hh = rect.h * 0.5f;
        // Stretches the direction until it meets the nearer side; in a 100 by 50 rectangle,
        // pointing right gives 50. The large fallback replaces a division by nearly zero for
        // directions parallel to a side.
        const float t = std::min(std::abs(dx) > 1e-6f ? hw / std::abs(dx) : 1e9f, std::abs(dy) > 1e-6f ? hh / std::abs(dy) : 1e9f);
        return Vector2{centre.x + dx * t, centre.y + dy * t};
    };
    constexpr int kSegments = 48;
    // The segment count follows the amount: half a turn uses 24, each 7.5 degrees wide.
    const int segments = std::max(1, static_cast<int>(std::ceil(kSegments * amount)));
    const float sweep = 2.0f * std::numbers::pi_v<float> * amount;
    std::vector<Vertex> vertices{vertex(centre)};
    std::vector<int> indices;
    for (int i = 0; i <= segments; ++i) {
        vertices.push_back(vertex(edgePoint(sweep * static_cast<float>(i) / segments)));
        // Vertex 0 is the centre, so edge point i is vertex i + 1; each triangle joins the centre,
        // the previous point and this one.
        if (i > 0) indices.insert(indices.end(), {0, i, i + 1});
    }
    renderer.DrawGeometry(texture, vertices, indices);
}

} // namespace pw
