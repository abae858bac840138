/*
 * Derives a sprite's name from its path: "ui/star.v2.svg" gives "star.v2", and a stem's leading
 * dot is never cut.
 */
#include "platform/runtime/SpriteRef.h"

namespace pw {

std::string SpriteRef::Name() const {
    const auto slash = path.find_last_of('/');
    std::string stem = slash == std::string::npos ? path : path.substr(slash + 1);
    const auto dot = stem.find_last_of('.');
    if (dot != std::string::npos && dot > 0) stem.resize(dot);
    return stem;
}

} // namespace pw
