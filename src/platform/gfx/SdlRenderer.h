#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/gfx/CanvasViewport.h"
#include "platform/gfx/Renderer.h"
#include "platform/gfx/SpriteRasterizer.h"
#include "platform/gfx/TextPainter.h"

struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Vertex;
struct SDL_Window;

namespace pw {

// The Renderer on SDL_Renderer: a window's renderer (GPU when there is one) or software rendering
// into memory for headless runs, tests and screenshots. The reference canvas is fitted into the
// output, centred, with dark bars on the long side. Between BeginOffscreen and EndOffscreen the
// canvas is fitted into the target instead, so the same drawing code can render at a lower
// resolution (large soft shapes) and the result be drawn scaled up.
class SdlRenderer final : public Renderer {
public:
    // preferSoftware skips the GPU drivers; without a GPU the software renderer is used anyway.
    static std::unique_ptr<SdlRenderer> ForWindow(SDL_Window* window, bool preferSoftware, std::string* error);
    // Software rendering into a width x height picture in memory; needs no display.
    static std::unique_ptr<SdlRenderer> Offscreen(int width, int height, std::string* error);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    Vector2 CanvasSize() const override { return kReferenceCanvas; }
    void BeginFrame(Color background) override;
    void EndFrame() override;

    TextureId Sprite(const SpriteRef& sprite, Vector2 size) override;
    void DrawTexture(TextureId texture, const Rect& dst, Color tint, float rotationDegrees = 0.0f,
                     Vector2 pivot = {0.5f, 0.5f}, bool flipX = false, bool flipY = false) override;
    void DrawTexturePart(TextureId texture, const Rect& srcUv, const Rect& dst, Color tint) override;
    void FillRect(const Rect& rect, Color color) override;
    void FillRoundedRect(const Rect& rect, float radius, Color color) override;
    void DrawGeometry(TextureId texture, const std::vector<Vertex>& vertices, const std::vector<int>& indices) override;

    Vector2 DrawText(std::string_view text, const Rect& box, const TextStyle& style) override;
    Vector2 MeasureText(std::string_view text, float size, bool bold, float maxWidth) override;

    void PushClip(const Rect& rect) override;
    void PopClip() override;

    TextureId CreateTarget(int width, int height) override;
    void BeginOffscreen(TextureId target, Color clear) override;
    void EndOffscreen() override;
    TextureId UploadPixels(TextureId texture, int width, int height, const std::uint8_t* rgba) override;

    // The canvas part of the last finished frame. An in-memory renderer can always be read; a
    // window's renderer keeps only frames asked for with CaptureNextFrame.
    bool ReadPixels(int& width, int& height, std::vector<std::uint8_t>& rgba) override;

    void CaptureNextFrame() { captureNext_ = true; }
    // A texture of straight RGBA pixels, e.g. a soft dot for particles.
    TextureId CreateTexture(const RasterImage& image);
    void SetRasterizer(std::unique_ptr<SpriteRasterizer> rasterizer) { rasterizer_ = std::move(rasterizer); }
    // Sprite pixel size for a canvas size: sizes are rounded up to steps so that a sprite that
    // grows smoothly is rasterised a few times, not every frame.
    static int QuantizeSpriteSize(float pixels);

    const CanvasViewport& Viewport() const { return viewport_; }
    // The window's output changed size: the drawing area and the canvas's place on it follow now,
    // not only at the next frame.
    void OutputResized();
    std::string DriverName() const;
    int SpriteRasterizations() const { return rasterizations_; }
    std::size_t CachedTextLines() const { return text_.CachedLineCount(); }

private:
    struct Texture {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
    };
    struct OffscreenFrame {
        SDL_Texture* previousTarget;
        CanvasViewport previousViewport;
        std::vector<Rect> previousClips;
    };

    SdlRenderer(SDL_Renderer* renderer, SDL_Surface* surface);
    TextureId Register(SDL_Texture* texture, int width, int height);
    const Texture* Find(TextureId id) const;
    SDL_Texture* Disc(int radius);
    void ApplyClip();
    void SetDrawColor(Color c);
    void FillPixels(const SDL_Rect& rect, Color color);
    bool ReadOutput(const Rect& pixels, int& width, int& height, std::vector<std::uint8_t>& rgba);

    SDL_Renderer* renderer_;
    SDL_Surface* surface_;
    std::unique_ptr<SpriteRasterizer> rasterizer_;
    TextPainter text_;
    CanvasViewport viewport_;
    std::unordered_map<TextureId, Texture> textures_;
    std::unordered_map<std::string, TextureId> sprites_;
    std::unordered_map<int, SDL_Texture*> discs_;
    std::vector<Rect> clips_;
    std::vector<OffscreenFrame> offscreens_;
    std::vector<std::uint8_t> captured_;
    int capturedWidth_ = 0;
    int capturedHeight_ = 0;
    bool captureNext_ = false;
    TextureId lastId_ = kNoTexture;
    int rasterizations_ = 0;
    std::vector<SDL_Vertex> scratchVertices_;
};

} // namespace pw
