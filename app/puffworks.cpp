#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <string_view>

#include "platform/runtime/Application.h"
#include "screens/Game.h"

namespace {

constexpr float kFrameSeconds = 1.0f / 60.0f;
constexpr int kDefaultHeadlessFrames = 300;

void PrintHelp() {
    std::cout << "Usage: puffworks [options]\n"
                 "Build vapes from parts and blow clouds with them.\n\n"
                 "Options:\n"
                 "  --help            show this help and exit\n"
                 "  --data-dir DIR    folder for preferences, the save file, cloud saves and the log\n"
                 "                    (default: $XDG_DATA_HOME/puffworks or ~/.local/share/puffworks)\n"
                 "  --content-dir DIR folder of the game's content (default: the built-in one)\n"
                 "  --headless        run without a window, with a fixed frame time\n"
                 "  --frames N        run N frames, then lose focus (which saves) and quit\n"
                 "  --seed N          fix the random source, for repeatable runs\n";
}

bool ParseCount(std::string_view text, long long max, long long& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    const std::string s(text);
    const long long value = std::strtoll(s.c_str(), &end, 10);
    if (*end != '\0' || value < 0 || value > max) return false;
    out = value;
    return true;
}

} // namespace

int main(int argc, char** argv) {
    GameOptions options;
    long long frames = -1;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--help" || arg == "-h") {
            PrintHelp();
            return 0;
        } else if (arg == "--headless") {
            // The only build so far is the headless one; the flag is accepted so scripts stay valid.
        } else if (arg == "--data-dir" && hasValue) {
            options.dataDir = argv[++i];
        } else if (arg == "--content-dir" && hasValue) {
            options.contentDir = argv[++i];
        } else if (arg == "--frames" && hasValue) {
            if (!ParseCount(argv[++i], 100000000, frames)) {
                std::cerr << "puffworks: --frames needs a whole number from 0 to 100000000, not '" << argv[i] << "'\n";
                return 2;
            }
        } else if (arg == "--seed" && hasValue) {
            long long seed = 0;
            if (!ParseCount(argv[++i], 0xffffffffLL, seed)) {
                std::cerr << "puffworks: --seed needs a whole number from 0 to 4294967295, not '" << argv[i] << "'\n";
                return 2;
            }
            options.seed = static_cast<std::uint32_t>(seed);
        } else {
            std::cerr << "puffworks: unknown option or missing value: '" << arg << "' (see --help)\n";
            return 2;
        }
    }

    Game game(options);
    std::string error;
    if (!game.Boot(&error)) {
        std::cerr << "puffworks: cannot start: " << error << "\n";
        return 1;
    }
    const long long total = frames >= 0 ? frames : kDefaultHeadlessFrames;
    for (long long f = 0; f < total && !pw::Application::IsQuitting(); ++f) game.Step(kFrameSeconds);
    game.SetFocus(false);
    std::cout << game.Summary();
    game.Shutdown();
    return 0;
}
