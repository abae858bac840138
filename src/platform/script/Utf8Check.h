#pragma once

#include <string_view>

namespace pw {

// Whether bytes are well-formed UTF-8. The desktop asks GLib; the browser asks its own decoder.
class Utf8Check final {
public:
    static bool IsValid(std::string_view text);
};

} // namespace pw
