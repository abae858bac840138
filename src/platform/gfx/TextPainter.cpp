/*
 * Breaks text into lines that fit a pixel width and turns single lines into textures, caching both
 * results by text and style. Layout splits the text at newlines and hands each paragraph to
 * WrapParagraph, which fills lines word by word and turns to FittingPrefix when a word is wider
 * than the box. Line renders a line on its first use. Both caches stamp their entries with one
 * frame counter, which EndFrame advances before it evicts, so idle entries leave only if EndFrame
 * is called every frame.
 */
#include "platform/gfx/TextPainter.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

namespace pw {
namespace {

// Entries idle for this many frames go once a cache holds more than kKeep of them.
constexpr std::int64_t kIdleFrames = 120;
constexpr std::size_t kKeep = 256;

// The style comes first and ends at '|', so digits in the text cannot be mistaken for part of it:
// "Hi" at 24 pixels, bold, width 300 gives "24b300|Hi".
std::string Key(std::string_view text, int pixelSize, bool bold, int maxWidth) {
    std::string key = std::to_string(pixelSize) + (bold ? "b" : "r") + std::to_string(maxWidth) + "|";
    key.append(text);
    return key;
}

template <class Map>
void Evict(Map& map, std::int64_t frame, const auto& release) {
    // At 256 entries or fewer nothing goes, however old. Above that, an entry last used in frame
    // 100 survives frame 220 (120 idle) and goes in frame 221.
    if (map.size() <= kKeep) return;
    for (auto it = map.begin(); it != map.end();) {
        if (frame - it->second.lastUsed > kIdleFrames) {
            release(it->second);
            it = map.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace

TextPainter::TextPainter(SDL_Renderer* renderer) : renderer_(renderer) {}

TextPainter::~TextPainter() {
    for (auto& [key, line] : lines_) {
        if (line.texture) SDL_DestroyTexture(line.texture);
    }
}

int TextPainter::TextWidth(_TTF_Font* font, const std::string& text) const {
    int w = 0, h = 0;
    // Empty text and a failed measurement both count as width 0, which callers treat as fitting.
    if (text.empty() || TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return 0;
    return w;
}

std::size_t TextPainter::FittingPrefix(_TTF_Font* font, std::string_view word, int maxWidth) const {
    const auto width = [&](std::size_t bytes) { return TextWidth(font, std::string(word.substr(0, bytes))); };
    // The first end of a whole character at or after byte `at`, one character in at least.
    const auto boundary = [&](std::size_t at) {
        // UTF-8 continuation bytes have the form 10xxxxxx, so the end moves past them: in a word
        // starting with a two-byte letter, boundary(1) is 2.
        std::size_t end = std::max<std::size_t>(at, 1);
        while (end < word.size() && (static_cast<unsigned char>(word[end]) & 0xC0) == 0x80) ++end;
        return std::min(end, word.size());
    };
    // Only prefixes about a line long are measured, so breaking a word costs in step with its length;
    // measuring all that is left of it for every line grew with the square of its length.
    std::size_t fits = 0;
    // The probe doubles from 64 bytes to 128, 256 and so on, until the prefix is too wide or the
    // whole word fits. An empty word returns 0 in the first pass.
    std::size_t over = boundary(64);
    while (width(over) <= maxWidth) {
        if (over == word.size()) return over;
        fits = over;
        over = boundary(over * 2);
    }
    // The longest prefix that fits lies between `fits` (fits, or nothing) and `over` (too wide).
    while (true) {
        // With `fits` at 64 and `over` at 128, the next probe is byte 96 in one-byte text. The
        // step is at least 1, so each pass moves one of the two bounds or ends the loop.
        const std::size_t mid = boundary(fits + std::max<std::size_t>(1, (over - fits) / 2));
        if (mid >= over) break;
        if (width(mid) <= maxWidth) fits = mid;
        else over = mid;
    }
    // One character is returned even when it is too wide; a result of 0 would keep the caller's
    // loop from advancing.
    return fits == 0 ? boundary(1) : fits;
}

void TextPainter::WrapParagraph(_TTF_Font* font, std::string_view paragraph, int maxWidth, TextLayout& out) const {
    auto push = [&](std::string line) {
        // Measured before the line is moved away. Both vectors grow together, so an index means
        // the same line in each.
        out.lineWidths.push_back(TextWidth(font, line));
        out.lines.push_back(std::move(line));
    };
    if (maxWidth <= 0) {
        push(std::string(paragraph));
        return;
    }
    std::string line;
    std::size_t pos = 0;
    // The bound includes the size so that an empty paragraph still runs once and yields one empty
    // line, which keeps blank lines in the text.
    while (pos <= paragraph.size()) {
        const std::size_t space = paragraph.find(' ', pos);
        const std::size_t end = space == std::string_view::npos ? paragraph.size() : space;
        std::string_view word = paragraph.substr(pos, end - pos);
        const std::string candidate = line.empty() ? std::string(word) : line + " " + std::string(word);
        if (TextWidth(font, candidate) <= maxWidth) {
            line = candidate;
        } else {
            if (!line.empty()) push(std::move(line));
            // A word wider than the box is broken between characters.
            for (std::size_t cut = FittingPrefix(font, word, maxWidth); cut < word.size(); cut = FittingPrefix(font, word, maxWidth)) {
                push(std::string(word.substr(0, cut)));
                word.remove_prefix(cut);
            }
            // What is left of the word opens the next line, and the words after it may still join
            // it.
            line = std::string(word);
        }
        if (space == std::string_view::npos) break;
        pos = space + 1;
    }
    push(std::move(line));
}

// The returned reference points into the cache. Later insertions leave it valid, but EndFrame may
// evict the entry, so it should not be held across frames.
const TextLayout& TextPainter::Layout(std::string_view text, int pixelSize, bool bold, int maxWidth) {
    const std::string key = Key(text, pixelSize, bold, maxWidth);
    auto [it, inserted] = layouts_.try_emplace(key);
    it->second.lastUsed = frame_;
    if (!inserted) return it->second.layout;
    TextLayout& layout = it->second.layout;
    _TTF_Font* font = fonts_.Get(pixelSize, bold);
    if (!font) return layout;
    std::size_t start = 0;
    while (true) {
        const std::size_t nl = text.find('\n', start);
        WrapParagraph(font, text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start),
                      maxWidth, layout);
        if (nl == std::string_view::npos) break;
        start = nl + 1;
    }
    layout.lineHeight = TTF_FontLineSkip(font);
    // "a", a blank line and "b" make three lines, so with a line skip of 20 the height is 60.
    layout.height = layout.lineHeight * static_cast<int>(layout.lines.size());
    for (int w : layout.lineWidths) layout.width = std::max(layout.width, w);
    return layout;
}

SDL_Texture* TextPainter::Line(const std::string& line, int pixelSize, bool bold, int& width, int& height) {
    width = height = 0;
    if (line.empty()) return nullptr;
    // A single line is not wrapped, so the width part of its key is fixed at 0.
    const std::string key = Key(line, pixelSize, bold, 0);
    auto [it, inserted] = lines_.try_emplace(key);
    CachedLine& cached = it->second;
    cached.lastUsed = frame_;
    if (inserted) {
        if (_TTF_Font* font = fonts_.Get(pixelSize, bold)) {
            if (SDL_Surface* surface = TTF_RenderUTF8_Blended(font, line.c_str(), SDL_Color{255, 255, 255, 255})) {
                cached.texture = SDL_CreateTextureFromSurface(renderer_, surface);
                // The size is copied out before the surface is freed; the texture holds its own
                // pixels.
                cached.width = surface->w;
                cached.height = surface->h;
                SDL_FreeSurface(surface);
                if (cached.texture) SDL_SetTextureBlendMode(cached.texture, SDL_BLENDMODE_BLEND);
            }
        }
    }
    width = cached.width;
    height = cached.height;
    return cached.texture;
}

void TextPainter::EndFrame() {
    ++frame_;
    Evict(layouts_, frame_, [](CachedLayout&) {});
    Evict(lines_, frame_, [](CachedLine& l) {
        if (l.texture) SDL_DestroyTexture(l.texture);
    });
}

} // namespace pw
