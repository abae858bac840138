#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/gfx/FontSet.h"
#include "platform/gfx/TextLayout.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace pw {

// Lays text out and keeps rendered lines as textures, so a label that does not change costs one
// texture copy per line and frame. Lines are rendered white and tinted when drawn; entries unused for
// a while are dropped at the frame end.
class TextPainter final {
public:
    explicit TextPainter(SDL_Renderer* renderer);
    ~TextPainter();
    TextPainter(const TextPainter&) = delete;
    TextPainter& operator=(const TextPainter&) = delete;

    // maxWidth <= 0 keeps every paragraph on one line.
    const TextLayout& Layout(std::string_view text, int pixelSize, bool bold, int maxWidth);
    // The line's texture (white on transparent) and its size; null for an empty line.
    SDL_Texture* Line(const std::string& line, int pixelSize, bool bold, int& width, int& height);
    void EndFrame();
    std::size_t CachedLineCount() const { return lines_.size(); }

private:
    struct CachedLayout {
        TextLayout layout;
        std::int64_t lastUsed = 0;
    };
    struct CachedLine {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        std::int64_t lastUsed = 0;
    };

    int TextWidth(_TTF_Font* font, const std::string& text) const;
    // How many bytes of `word` fit `maxWidth`, in whole characters: all of them when it fits, at least
    // one character when none fits.
    std::size_t FittingPrefix(_TTF_Font* font, std::string_view word, int maxWidth) const;
    void WrapParagraph(_TTF_Font* font, std::string_view paragraph, int maxWidth, TextLayout& out) const;

    SDL_Renderer* renderer_;
    FontSet fonts_;
    std::unordered_map<std::string, CachedLayout> layouts_;
    std::unordered_map<std::string, CachedLine> lines_;
    std::int64_t frame_ = 0;
};

} // namespace pw
