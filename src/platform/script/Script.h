#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/script/ScriptCommand.h"

namespace pw {

// A play script: UTF-8 text (a leading byte-order mark is skipped), one command a line, '#' starts a
// comment, arguments separated by spaces, texts and names with spaces in double quotes (with \" and
// \\ inside). The whole script is checked before it runs, so a typo on line 40 does not surface
// after a minute of play.
class Script final {
public:
    // Far beyond any script written by hand; a script is read whole, so the limit also keeps a wrong
    // path (a device, a huge file) from filling the memory.
    static constexpr std::size_t kMaxBytes = 1024 * 1024;
    static constexpr std::size_t kMaxLineBytes = 4096;

    // `origin` names the script in messages ("smoke.pw:12: ...").
    static bool Parse(std::string_view text, const std::string& origin, Script& out, std::string* error);
    static bool Load(const std::string& path, Script& out, std::string* error);

    const std::string& Origin() const { return origin_; }
    const std::vector<ScriptCommand>& Commands() const { return commands_; }
    // The commands, one a line, for --help.
    static const char* Reference();

private:
    std::string origin_;
    std::vector<ScriptCommand> commands_;
};

} // namespace pw
