#pragma once

#include <map>
#include <string>
#include <utility>

struct _TTF_Font;

namespace pw {

// The game's typeface at every pixel size asked for, regular and bold, opened once each.
class FontSet final {
public:
    FontSet();
    ~FontSet();
    FontSet(const FontSet&) = delete;
    FontSet& operator=(const FontSet&) = delete;

    // False when no font file could be found; text then measures as zero and draws nothing.
    bool IsUsable() const { return !regularPath_.empty(); }
    const std::string& RegularPath() const { return regularPath_; }
    _TTF_Font* Get(int pixelSize, bool bold);

private:
    std::string regularPath_;
    std::string boldPath_;
    std::map<std::pair<int, bool>, _TTF_Font*> fonts_;
};

} // namespace pw
