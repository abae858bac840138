#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/MathTypes.h"
#include "platform/runtime/SpriteRef.h"

namespace pw {

// The reference canvas every screen is laid out on, in canvas units.
inline constexpr Vector2 kReferenceCanvas{540.0f, 960.0f};

// A rectangle in the reference canvas (540 x 960 units, origin top-left, y down). The backend maps
// the canvas onto the window, keeping its aspect.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float w = 0.0f;
    float h = 0.0f;

    bool Contains(Vector2 p) const { return p.x >= x && p.y >= y && p.x < x + w && p.y < y + h; }
    friend bool operator==(const Rect&, const Rect&) = default;
};

using TextureId = std::uint32_t;
constexpr TextureId kNoTexture = 0;

enum class TextAlign { Left, Center, Right };
enum class TextVAlign { Top, Middle, Bottom };

struct TextStyle {
    float size = 28.0f;
    bool bold = false;
    Color color{1, 1, 1, 1};
    TextAlign align = TextAlign::Center;
    TextVAlign valign = TextVAlign::Middle;
    bool wrap = true;
};

struct Vertex {
    Vector2 position;
    Color color;
    Vector2 uv;
};

// Everything that draws goes through this interface: the desktop renderer (GPU or software) and the
// offscreen renderer of tests and screenshots implement it. Drawing never changes game state.
class Renderer {
public:
    virtual ~Renderer() = default;

    // Size of the reference canvas in canvas units.
    virtual Vector2 CanvasSize() const = 0;
    virtual void BeginFrame(Color background) = 0;
    virtual void EndFrame() = 0;

    // A sprite rasterised at the given size in canvas units (cached per sprite and size).
    virtual TextureId Sprite(const SpriteRef& sprite, Vector2 size) = 0;
    // rotationDegrees turns counter-clockwise on screen about `pivot` (0..1 within dst), as a
    // transform's z angle does.
    virtual void DrawTexture(TextureId texture, const Rect& dst, Color tint, float rotationDegrees = 0.0f,
                             Vector2 pivot = {0.5f, 0.5f}, bool flipX = false, bool flipY = false) = 0;
    // Draws only the part of the texture inside `srcUv` (0..1 coordinates), for filled bars.
    virtual void DrawTexturePart(TextureId texture, const Rect& srcUv, const Rect& dst, Color tint) = 0;
    virtual void FillRect(const Rect& rect, Color color) = 0;
    virtual void FillRoundedRect(const Rect& rect, float radius, Color color) = 0;
    // Batched geometry (particles): triangles, three indices each; texture may be kNoTexture.
    virtual void DrawGeometry(TextureId texture, const std::vector<Vertex>& vertices, const std::vector<int>& indices) = 0;

    // Text is shaped, wrapped and clipped to `box`; returns the size actually used.
    virtual Vector2 DrawText(std::string_view text, const Rect& box, const TextStyle& style) = 0;
    virtual Vector2 MeasureText(std::string_view text, float size, bool bold, float maxWidth) = 0;

    // Everything drawn until PopClip is clipped to the intersection of the pushed rectangles.
    virtual void PushClip(const Rect& rect) = 0;
    virtual void PopClip() = 0;

    // An offscreen target of the given pixel size; drawing between Begin/EndOffscreen lands there,
    // in canvas units fitted to the target (a quarter-size target draws the canvas at quarter size).
    virtual TextureId CreateTarget(int width, int height) = 0;
    virtual void BeginOffscreen(TextureId target, Color clear) = 0;
    virtual void EndOffscreen() = 0;

    // A picture of straight RGBA pixels filled anew every frame (a cloud layer), drawn scaled up
    // smoothly. Pass the texture this returned last time, or kNoTexture at first; the answer is the
    // texture that holds the pixels now (another one when the size changed), kNoTexture on failure.
    virtual TextureId UploadPixels(TextureId texture, int width, int height, const std::uint8_t* rgba) = 0;

    // The last finished frame as RGBA pixels of the output (for screenshots).
    virtual bool ReadPixels(int& width, int& height, std::vector<std::uint8_t>& rgba) = 0;
};

} // namespace pw
