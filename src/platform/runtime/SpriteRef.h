#pragma once

#include <string>

namespace pw {

// A picture named by its art path under content/ (an SVG). The name is the file's stem, which is how
// authors refer to a sprite by name.
struct SpriteRef {
    std::string path;

    bool IsSet() const { return !path.empty(); }
    std::string Name() const;
    friend bool operator==(const SpriteRef&, const SpriteRef&) = default;
};

} // namespace pw
