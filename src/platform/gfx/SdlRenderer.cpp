/*
 * Draws the game's canvas through SDL, either into a window or into a memory surface. Callers pass
 * canvas units; viewport_ turns them into pixels of the current output or offscreen target, and
 * the innermost clip, kept in pixels, limits what is drawn. BeginFrame resets target, viewport and
 * clips, and EndFrame closes what is still open, takes a requested capture and presents. Textures
 * are known outside by id only, while sprites and corner discs are cached so that repeated drawing
 * does not rasterise again.
 */
#include "platform/gfx/SdlRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/gfx/SvgRasterizer.h"
#include "platform/runtime/Debug.h"

namespace pw {
namespace {

// What the player sees outside the canvas when the window's shape differs from a phone's.
constexpr SDL_Color kLetterbox{12, 12, 18, 255};

// Clamping comes first so that an overbright value such as 1.2 gives 255 and does not wrap round
// in the byte; 0.5 gives 127.5, rounded to 128.
Uint8 Channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// Rounds the edges, not the size, so rectangles that meet in canvas units also meet in pixels.
// With x 0.4 and w 10.2 the edges become 0 and 11, and a neighbour starting at 10.6 starts at 11
// too, without gap or overlap.
SDL_Rect Snap(const Rect& r) {
    const int x0 = static_cast<int>(std::lround(r.x));
    const int y0 = static_cast<int>(std::lround(r.y));
    const int x1 = static_cast<int>(std::lround(r.x + r.w));
    const int y1 = static_cast<int>(std::lround(r.y + r.h));
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// Rectangles that do not meet give a width or height of 0, never a negative one; ApplyClip relies
// on this to recognise an empty clip.
Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// SDL keeps these factors on the texture until they are set again, so a draw that skips this call
// would inherit the tint of the previous one.
void Tint(SDL_Texture* texture, Color c) {
    SDL_SetTextureColorMod(texture, Channel(c.r), Channel(c.g), Channel(c.b));
    SDL_SetTextureAlphaMod(texture, Channel(c.a));
}

} // namespace

std::unique_ptr<SdlRenderer> SdlRenderer::ForWindow(SDL_Window* window, bool preferSoftware, std::string* error) {
    // SDL reads this hint when a texture is created, so it has to be set before the first one is
    // made.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_Renderer* renderer = nullptr;
    if (!preferSoftware) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    // Reached when software was asked for and also when the accelerated renderer could not be
    // created.
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        if (error) *error = std::string("cannot create a renderer for the window: ") + SDL_GetError();
        return nullptr;
    }
    return std::unique_ptr<SdlRenderer>(new SdlRenderer(renderer, nullptr));
}

std::unique_ptr<SdlRenderer> SdlRenderer::Offscreen(int width, int height, std::string* error) {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ABGR8888);
    if (!surface) {
        if (error) *error = "cannot create a " + std::to_string(width) + "x" + std::to_string(height) + " picture: " + SDL_GetError();
        return nullptr;
    }
    // The software renderer draws into the surface but does not own it. On failure it is freed
    // here; on success the SdlRenderer takes it over and frees it in its destructor.
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        if (error) *error = std::string("cannot create the software renderer: ") + SDL_GetError();
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return std::unique_ptr<SdlRenderer>(new SdlRenderer(renderer, surface));
}

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, SDL_Surface* surface)
    : renderer_(renderer), surface_(surface), rasterizer_(std::make_unique<SvgRasterizer>()), text_(renderer) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    viewport_ = CanvasViewport::Fit(kReferenceCanvas, w, h);
    // Blending is the resting state of fills: code that switches it off for a moment has to switch
    // it back on.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

SdlRenderer::~SdlRenderer() {
    // Destroying the renderer frees the textures still belonging to it, so these go first while
    // their pointers are valid. The surface goes after the renderer that draws into it.
    for (auto& [id, t] : textures_) SDL_DestroyTexture(t.texture);
    for (auto& [r, t] : discs_) SDL_DestroyTexture(t);
    SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

void SdlRenderer::OutputResized() {
    // A new pixel ratio alone keeps the window's size in points, so SDL resets no drawing area itself.
    SDL_RenderSetViewport(renderer_, nullptr);
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    viewport_ = CanvasViewport::Fit(kReferenceCanvas, w, h);
    // The entries of clips_ are pixels of the earlier viewport and are not converted here, so a
    // resize belongs between frames, where no clip is pushed.
    ApplyClip();
}

std::string SdlRenderer::DriverName() const {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer_, &info) != 0 || !info.name) return "unknown";
    return info.name;
}

void SdlRenderer::BeginFrame(Color background) {
    // The target is reset before the size is asked for, because SDL reports the size of the
    // current target while one is set.
    SDL_SetRenderTarget(renderer_, nullptr);
    offscreens_.clear();
    clips_.clear();
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    viewport_ = CanvasViewport::Fit(kReferenceCanvas, w, h);
    ApplyClip();
    const SDL_Rect canvas = Snap(viewport_.CanvasPixels());
    // Clearing is a plain fill; blending a rectangle over the whole output would cost twice.
    if (canvas.w >= w && canvas.h >= h) {
        SetDrawColor({background.r, background.g, background.b, 1.0f});
        SDL_RenderClear(renderer_);
        return;
    }
    // SDL_RenderClear ignores the clip rectangle, so the bars get their colour although ApplyClip
    // has just limited drawing to the canvas.
    SDL_SetRenderDrawColor(renderer_, kLetterbox.r, kLetterbox.g, kLetterbox.b, kLetterbox.a);
    SDL_RenderClear(renderer_);
    FillPixels(canvas, {background.r, background.g, background.b, 1.0f});
}

void SdlRenderer::EndFrame() {
    while (!offscreens_.empty()) EndOffscreen();
    // Open offscreen targets are closed first so that target and viewport are the output's again.
    // The read comes before the present, after which the back buffer's contents are no longer
    // defined.
    if (captureNext_) {
        captureNext_ = false;
        // A failed capture leaves captured_ empty, which ReadPixels takes as having no picture.
        if (!ReadOutput(viewport_.CanvasPixels(), capturedWidth_, capturedHeight_, captured_)) captured_.clear();
    }
    SDL_RenderPresent(renderer_);
    text_.EndFrame();
}

bool SdlRenderer::ReadOutput(const Rect& pixels, int& width, int& height, std::vector<std::uint8_t>& rgba) {
    const SDL_Rect area = Snap(pixels);
    if (area.w <= 0 || area.h <= 0) return false;
    // Rows are packed without padding, four bytes a pixel; the cast makes the whole product
    // std::size_t. If the read then fails, rgba is already resized while width and height are
    // untouched.
    rgba.resize(static_cast<std::size_t>(area.w) * area.h * 4);
    if (SDL_RenderReadPixels(renderer_, &area, SDL_PIXELFORMAT_ABGR8888, rgba.data(), area.w * 4) != 0) {
        Debug::LogError(std::string("Cannot read the frame's pixels: ") + SDL_GetError());
        return false;
    }
    width = area.w;
    height = area.h;
    return true;
}

bool SdlRenderer::ReadPixels(int& width, int& height, std::vector<std::uint8_t>& rgba) {
    // A memory surface keeps its picture, so it can be read directly unless an offscreen target is
    // active. Otherwise the answer is the copy that EndFrame took when captureNext_ was set.
    if (surface_ && offscreens_.empty()) return ReadOutput(viewport_.CanvasPixels(), width, height, rgba);
    if (captured_.empty()) return false;
    width = capturedWidth_;
    height = capturedHeight_;
    rgba = captured_;
    return true;
}

TextureId SdlRenderer::Register(SDL_Texture* texture, int width, int height) {
    // Ids count upwards, so the id of a destroyed texture is not handed to the next one.
    textures_[++lastId_] = Texture{texture, width, height};
    return lastId_;
}

// The result points into textures_, where UploadPixels may erase entries; use it at once and keep
// the id instead.
const SdlRenderer::Texture* SdlRenderer::Find(TextureId id) const {
    const auto it = textures_.find(id);
    return it == textures_.end() ? nullptr : &it->second;
}

TextureId SdlRenderer::CreateTexture(const RasterImage& image) {
    if (image.IsEmpty()) return kNoTexture;
    SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, image.width, image.height);
    if (!texture) {
        Debug::LogError(std::string("Cannot create a texture: ") + SDL_GetError());
        return kNoTexture;
    }
    // Reads width * height * 4 bytes, while IsEmpty checks only the dimensions, so the vector must
    // really have that size.
    SDL_UpdateTexture(texture, nullptr, image.rgba.data(), image.width * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return Register(texture, image.width, image.height);
}

// Rounds up to steps of 16 up to 256 and of 64 beyond, so a sprite that changes size gradually
// reuses a few pictures: 100 gives 112, 257 gives 320. The 0.01 absorbs float noise: 48.005 stays
// 48 and does not jump to 64.
int SdlRenderer::QuantizeSpriteSize(float pixels) {
    const int n = std::max(1, static_cast<int>(std::ceil(pixels - 0.01f)));
    if (n <= 16) return 16;
    const int step = n <= 256 ? 16 : 64;
    return (n + step - 1) / step * step;
}

TextureId SdlRenderer::Sprite(const SpriteRef& sprite, Vector2 size) {
    if (!sprite.IsSet() || size.x <= 0.0f || size.y <= 0.0f) return kNoTexture;
    // The scale is that of the current target, so the same sprite drawn into a small offscreen
    // target asks for a smaller picture under a key of its own.
    const int w = QuantizeSpriteSize(size.x * viewport_.scale);
    const int h = QuantizeSpriteSize(size.y * viewport_.scale);
    const std::string key = sprite.path + "|" + std::to_string(w) + "x" + std::to_string(h);
    if (const auto it = sprites_.find(key); it != sprites_.end()) return it->second;
    RasterImage image;
    std::string error;
    ++rasterizations_;
    TextureId id = kNoTexture;
    // A sprite that cannot be read is reported once and then drawn as nothing.
    if (rasterizer_->Rasterize(sprite.path, w, h, image, &error)) id = CreateTexture(image);
    else Debug::LogError("Sprite " + sprite.path + " cannot be drawn: " + error);
    // Stored even when it is kNoTexture; this is what stops a failing sprite from being rasterised
    // and logged again at the next call.
    sprites_[key] = id;
    return id;
}

void SdlRenderer::DrawTexture(TextureId texture, const Rect& dst, Color tint, float rotationDegrees, Vector2 pivot,
                              bool flipX, bool flipY) {
    const Texture* t = Find(texture);
    if (!t || tint.a <= 0.0f) return;
    const Rect p = viewport_.ToPixels(dst);
    const SDL_FRect rect{p.x, p.y, p.w, p.h};
    Tint(t->texture, tint);
    const int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
    if (rotationDegrees == 0.0f && flip == 0) {
        SDL_RenderCopyF(renderer_, t->texture, nullptr, &rect);
        return;
    }
    // SDL wants the pivot in pixels from the destination's top-left corner: {0.5, 0.5} in a 100 x
    // 40 rectangle becomes (50, 20).
    const SDL_FPoint center{pivot.x * p.w, pivot.y * p.h};
    // SDL turns clockwise on a y-down screen; our angles turn counter-clockwise like a transform's.
    SDL_RenderCopyExF(renderer_, t->texture, nullptr, &rect, -rotationDegrees, &center, static_cast<SDL_RendererFlip>(flip));
}

void SdlRenderer::DrawTexturePart(TextureId texture, const Rect& srcUv, const Rect& dst, Color tint) {
    const Texture* t = Find(texture);
    if (!t || tint.a <= 0.0f) return;
    // The part is rounded to whole texels: the left half of a 128 x 32 texture is 64 x 32. A
    // sliver that rounds to no texels draws nothing. The caller has to shrink dst along with
    // srcUv, or the part is stretched.
    const SDL_Rect src = Snap({srcUv.x * t->width, srcUv.y * t->height, srcUv.w * t->width, srcUv.h * t->height});
    if (src.w <= 0 || src.h <= 0) return;
    const Rect p = viewport_.ToPixels(dst);
    const SDL_FRect rect{p.x, p.y, p.w, p.h};
    Tint(t->texture, tint);
    SDL_RenderCopyF(renderer_, t->texture, &src, &rect);
}

void SdlRenderer::SetDrawColor(Color c) {
    SDL_SetRenderDrawColor(renderer_, Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a));
}

// Takes output pixels that are already mapped and snapped; FillRect does that for canvas units.
void SdlRenderer::FillPixels(const SDL_Rect& rect, Color color) {
    SetDrawColor(color);
    // Opaque fills skip blending, which the software renderer pays for per pixel.
    const bool opaque = color.a >= 1.0f;
    if (opaque) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_RenderFillRect(renderer_, &rect);
    if (opaque) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void SdlRenderer::FillRect(const Rect& rect, Color color) {
    if (color.a <= 0.0f) return;
    FillPixels(Snap(viewport_.ToPixels(rect)), color);
}

SDL_Texture* SdlRenderer::Disc(int radius) {
    if (const auto it = discs_.find(radius); it != discs_.end()) return it->second;
    RasterImage image;
    image.width = image.height = radius * 2;
    // All white, with the shape in the alpha alone, so one disc serves every colour through Tint.
    image.rgba.assign(static_cast<std::size_t>(image.width) * image.height * 4, 255);
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const float dx = x + 0.5f - radius, dy = y + 0.5f - radius;
            // Fades over one pixel across the rim. For radius 8, a pixel centre at distance 7.5 or
            // less is full, one at 7.9 gets 0.6 and one at 8.5 or more gets nothing.
            const float coverage = std::clamp(radius - std::sqrt(dx * dx + dy * dy) + 0.5f, 0.0f, 1.0f);
            image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4 + 3] = Channel(coverage);
        }
    }
    SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, image.width, image.height);
    if (texture) {
        SDL_UpdateTexture(texture, nullptr, image.rgba.data(), image.width * 4);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    }
    // A null texture is remembered as well; FillRoundedRect then draws that radius with square
    // corners.
    discs_[radius] = texture;
    return texture;
}

void SdlRenderer::FillRoundedRect(const Rect& rect, float radius, Color color) {
    if (color.a <= 0.0f) return;
    const SDL_Rect r = Snap(viewport_.ToPixels(rect));
    // The radius is held to half the shorter side so that corners cannot overlap. A 30 x 10 pixel
    // panel with radius 8 gets 5: the middle band is 20 x 10 and the side bands have height 0 and
    // are skipped.
    const int rad = std::min({static_cast<int>(std::lround(radius * viewport_.scale)), r.w / 2, r.h / 2});
    SDL_Texture* disc = rad >= 1 ? Disc(rad) : nullptr;
    if (!disc) {
        FillPixels(r, color);
        return;
    }
    // Four corner quarters of a cached disc and three plain rectangles that do not overlap, so a
    // translucent panel has no darker seams.
    Tint(disc, color);
    const int x1 = r.x + r.w - rad, y1 = r.y + r.h - rad;
    const SDL_Rect corners[4][2] = {
        {{0, 0, rad, rad}, {r.x, r.y, rad, rad}},
        {{rad, 0, rad, rad}, {x1, r.y, rad, rad}},
        {{0, rad, rad, rad}, {r.x, y1, rad, rad}},
        {{rad, rad, rad, rad}, {x1, y1, rad, rad}},
    };
    for (const auto& [src, dst] : corners) SDL_RenderCopy(renderer_, disc, &src, &dst);
    const SDL_Rect bands[3] = {
        {r.x + rad, r.y, r.w - 2 * rad, r.h},
        {r.x, r.y + rad, rad, r.h - 2 * rad},
        {x1, r.y + rad, rad, r.h - 2 * rad},
    };
    for (const SDL_Rect& band : bands) {
        if (band.w > 0 && band.h > 0) FillPixels(band, color);
    }
}

void SdlRenderer::DrawGeometry(TextureId texture, const std::vector<Vertex>& vertices, const std::vector<int>& indices) {
    if (vertices.empty() || indices.empty()) return;
    // An id that is not found is treated like kNoTexture, so the triangles are still drawn, in
    // their vertex colours alone.
    const Texture* t = texture == kNoTexture ? nullptr : Find(texture);
    // Colour comes from the vertices here, so a tint left by an earlier DrawTexture must be reset
    // to white.
    if (t) Tint(t->texture, {1, 1, 1, 1});
    scratchVertices_.resize(vertices.size());
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const Vertex& v = vertices[i];
        const Vector2 p = viewport_.ToPixels(v.position);
        scratchVertices_[i] = SDL_Vertex{{p.x, p.y},
                                         {Channel(v.color.r), Channel(v.color.g), Channel(v.color.b), Channel(v.color.a)},
                                         {v.uv.x, v.uv.y}};
    }
    SDL_RenderGeometry(renderer_, t ? t->texture : nullptr, scratchVertices_.data(), static_cast<int>(scratchVertices_.size()),
                       indices.data(), static_cast<int>(indices.size()));
}

// Lays the text out in whole output pixels, as DrawText does, and divides back to canvas units, so
// both agree at the same scale. Size 28 at scale 1.5 is laid out at 42 pixels.
Vector2 SdlRenderer::MeasureText(std::string_view text, float size, bool bold, float maxWidth) {
    const int px = std::max(1, static_cast<int>(std::lround(size * viewport_.scale)));
    const int maxPx = maxWidth > 0.0f ? static_cast<int>(std::floor(maxWidth * viewport_.scale)) : 0;
    const TextLayout& layout = text_.Layout(text, px, bold, maxPx);
    return {layout.width / viewport_.scale, layout.height / viewport_.scale};
}

Vector2 SdlRenderer::DrawText(std::string_view text, const Rect& box, const TextStyle& style) {
    const int px = std::max(1, static_cast<int>(std::lround(style.size * viewport_.scale)));
    const Rect area = viewport_.ToPixels(box);
    // 0 stands for no wrapping, so a wrapped box narrower than one pixel is raised to 1 to keep it
    // from turning into an unwrapped one.
    const int maxPx = style.wrap ? std::max(1, static_cast<int>(std::floor(area.w))) : 0;
    const TextLayout& layout = text_.Layout(text, px, style.bold, maxPx);
    const Vector2 used{layout.width / viewport_.scale, layout.height / viewport_.scale};
    if (layout.lines.empty() || style.color.a <= 0.0f) return used;
    float y = area.y;
    // Text taller than the box gets a negative offset and sticks out equally at both ends: 60
    // pixels of text in 40 start 10 above. The clip below cuts off the excess.
    if (style.valign == TextVAlign::Middle) y += (area.h - layout.height) * 0.5f;
    else if (style.valign == TextVAlign::Bottom) y += area.h - layout.height;
    PushClip(box);
    for (std::size_t i = 0; i < layout.lines.size(); ++i, y += layout.lineHeight) {
        int w = 0, h = 0;
        SDL_Texture* line = text_.Line(layout.lines[i], px, style.bold, w, h);
        // The loop header still advances y, so a line without a texture keeps its height and the
        // lines after it stay in place.
        if (!line) continue;
        float x = area.x;
        if (style.align == TextAlign::Center) x += (area.w - w) * 0.5f;
        else if (style.align == TextAlign::Right) x += area.w - w;
        // Whole pixels keep glyphs sharp under linear filtering.
        const SDL_Rect dst{static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)), w, h};
        Tint(line, style.color);
        SDL_RenderCopy(renderer_, line, nullptr, &dst);
    }
    PopClip();
    return used;
}

void SdlRenderer::ApplyClip() {
    // Nothing is drawn on the bars: a world wider than the canvas (a race's ground, a flight's sky)
    // ends at the canvas's edge as it does where the window has the canvas's shape.
    const SDL_Rect r = Snap(clips_.empty() ? viewport_.CanvasPixels() : clips_.back());
    // An empty SDL clip rectangle means "no clipping", so an empty intersection clips to one pixel
    // outside the output instead.
    const SDL_Rect none{-2, -2, 1, 1};
    SDL_RenderSetClipRect(renderer_, r.w > 0 && r.h > 0 ? &r : &none);
}

void SdlRenderer::PushClip(const Rect& rect) {
    const Rect p = viewport_.ToPixels(rect);
    // Each entry is already the intersection with all those below it, starting from the canvas.
    // ApplyClip therefore needs only the last entry, and PopClip only has to drop it.
    clips_.push_back(Intersect(clips_.empty() ? viewport_.CanvasPixels() : clips_.back(), p));
    ApplyClip();
}

void SdlRenderer::PopClip() {
    if (clips_.empty()) {
        Debug::LogWarning("PopClip without a matching PushClip");
        return;
    }
    clips_.pop_back();
    ApplyClip();
}

TextureId SdlRenderer::CreateTarget(int width, int height) {
    SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!texture) {
        Debug::LogError("Cannot create a " + std::to_string(width) + "x" + std::to_string(height) +
                        " offscreen target: " + SDL_GetError());
        return kNoTexture;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return Register(texture, width, height);
}

void SdlRenderer::BeginOffscreen(TextureId target, Color clear) {
    const Texture* t = Find(target);
    if (!t) {
        Debug::LogError("BeginOffscreen: texture " + std::to_string(target) + " is not an offscreen target");
        return;
    }
    // Target, viewport and clips are saved together before anything changes, which lets offscreen
    // passes nest. The old clips are pixels of another target, so the new one starts with none.
    offscreens_.push_back(OffscreenFrame{SDL_GetRenderTarget(renderer_), viewport_, clips_});
    SDL_SetRenderTarget(renderer_, t->texture);
    // A 135 x 240 target gets scale 0.25, so canvas point (270, 480) lands at (67.5, 120).
    viewport_ = CanvasViewport::Fit(kReferenceCanvas, t->width, t->height);
    clips_.clear();
    ApplyClip();
    // Unlike BeginFrame, this keeps the alpha of the colour, so a target can start out
    // transparent.
    SetDrawColor(clear);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_RenderClear(renderer_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void SdlRenderer::EndOffscreen() {
    if (offscreens_.empty()) {
        Debug::LogWarning("EndOffscreen without a matching BeginOffscreen");
        return;
    }
    // Moved out before pop_back destroys the entry. The target is switched back before ApplyClip,
    // because SDL sets the clip rectangle on the current target.
    OffscreenFrame previous = std::move(offscreens_.back());
    offscreens_.pop_back();
    SDL_SetRenderTarget(renderer_, previous.previousTarget);
    viewport_ = previous.previousViewport;
    clips_ = std::move(previous.previousClips);
    ApplyClip();
}

TextureId SdlRenderer::UploadPixels(TextureId texture, int width, int height, const std::uint8_t* rgba) {
    if (width <= 0 || height <= 0 || !rgba) return kNoTexture;
    const auto it = textures_.find(texture);
    if (it != textures_.end() && (it->second.width != width || it->second.height != height)) {
        // A change of size ends the old id, so the caller must keep the returned id and drop the
        // one it passed. With an unchanged size the same texture is refilled and its id returned.
        SDL_DestroyTexture(it->second.texture);
        textures_.erase(it);
        texture = kNoTexture;
    } else if (it == textures_.end()) {
        texture = kNoTexture;
    }
    if (texture == kNoTexture) {
        SDL_Texture* created = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STREAMING, width, height);
        if (!created) {
            Debug::LogError("Cannot create a " + std::to_string(width) + "x" + std::to_string(height) +
                            " pixel layer: " + SDL_GetError());
            return kNoTexture;
        }
        SDL_SetTextureBlendMode(created, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(created, SDL_ScaleModeLinear);
        texture = Register(created, width, height);
    }
    // Expects height rows of width * 4 bytes with no padding between them.
    SDL_UpdateTexture(Find(texture)->texture, nullptr, rgba, width * 4);
    return texture;
}

} // namespace pw
