/*
 * Picks one installed typeface at construction, then opens its sizes on demand and keeps each
 * handle until destruction. If construction fails, both paths stay empty and Get returns null.
 */
#include "platform/gfx/FontSet.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>

#include "platform/runtime/Debug.h"

namespace pw {
namespace {

// Lato reads well at small sizes and looks friendly; DejaVu is everywhere as the fallback.
constexpr std::array<std::pair<const char*, const char*>, 2> kCandidates{{
    {"/usr/share/fonts/truetype/lato/Lato-Semibold.ttf", "/usr/share/fonts/truetype/lato/Lato-Heavy.ttf"},
    {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"},
}};

} // namespace

FontSet::FontSet() {
    if (TTF_WasInit() == 0 && TTF_Init() != 0) {
        Debug::LogError(std::string("SDL_ttf cannot start: ") + TTF_GetError());
        return;
    }
    for (const auto& [regular, bold] : kCandidates) {
        std::error_code ec;
        // With the error_code overload a failed lookup does not throw but counts as not found.
        if (!std::filesystem::exists(regular, ec)) continue;
        regularPath_ = regular;
        // Regular stands in for a missing bold file, so boldPath_ is set whenever regularPath_ is.
        boldPath_ = std::filesystem::exists(bold, ec) ? bold : regular;
        return;
    }
    Debug::LogError("No font found (looked for Lato and DejaVu Sans under /usr/share/fonts/truetype); text is not drawn");
}

FontSet::~FontSet() {
    for (auto& [key, font] : fonts_) TTF_CloseFont(font);
}

TTF_Font* FontSet::Get(int pixelSize, bool bold) {
    if (!IsUsable()) return nullptr;
    // Clamped before the key is built, so sizes 1 and 4 share one entry.
    pixelSize = std::clamp(pixelSize, 4, 512);
    const auto key = std::make_pair(pixelSize, bold);
    if (const auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    const std::string& path = bold ? boldPath_ : regularPath_;
    TTF_Font* font = TTF_OpenFont(path.c_str(), pixelSize);
    if (!font) Debug::LogError("Cannot open font " + path + ": " + TTF_GetError());
    else TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    // A failed open is stored as null too, so that size is neither retried nor logged again.
    fonts_[key] = font;
    return font;
}

} // namespace pw
