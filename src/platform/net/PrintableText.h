#pragma once

#include <string>
#include <string_view>

namespace pw {

// Text from outside the game (addresses from settings, bodies of web replies) made safe to put in a
// log line: control bytes are shown as \xNN, so such text cannot forge or break a line.
class PrintableText final {
public:
    static std::string Escape(std::string_view text);
    // Escape, between single quotes.
    static std::string Quote(std::string_view text);
};

} // namespace pw
