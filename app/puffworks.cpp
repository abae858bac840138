/*
 * Turns the command line into a run of the game, either in an SDL window or headless with a fixed
 * time step. main fills a RunOptions, loads the script if one is named, boots the Game and hands
 * it to RunWindow or RunHeadless. Both end in the same Run loop and differ in the frame loop they
 * pass and in the beginFrame callback, which says how long the coming frame lasts. Exit code 2
 * means a command line or script file that was refused, 1 a start-up or script failure, 0 a
 * finished run.
 */
#include <SDL.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <functional>
#include <iterator>
#include <iostream>
#include <memory>
#include <string>
#include <string_view>

#include "platform/headless/HeadlessBackend.h"
#include "platform/runtime/Application.h"
#include "platform/runtime/Debug.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/NumberFormat.h"
#include "platform/script/ScriptRunner.h"
#include "platform/sdl/FrameLoop.h"
#include "platform/sdl/SdlAudioOutput.h"
#include "platform/sdl/SdlEventPump.h"
#include "platform/sdl/SdlWindow.h"
#include "screens/Game.h"

namespace {

// At 1/60 s a frame this is 5 seconds of game time.
constexpr int kDefaultHeadlessFrames = 300;
// A frame longer than this (a breakpoint, a dragged window) counts as this long.
constexpr float kMaxFrameSeconds = 0.1f;
constexpr double kFramePaceSeconds = 1.0 / 60.0;

// The option texts and figures such as the 300 frames are typed by hand, so a change to main's
// parser or to kDefaultHeadlessFrames has to be repeated here. The list of script commands comes
// from pw::Script itself.
void PrintHelp() {
    std::cout << "Usage: puffworks [options]\n"
                 "Build vapes from parts and blow clouds with them.\n\n"
                 "Options:\n"
                 "  --help            show this help and exit\n"
                 "  --data-dir DIR    folder for preferences, settings, the save file, cloud saves and the log\n"
                 "                    (default: the per-user data folder, ~/.local/share/puffworks)\n"
                 "  --content-dir DIR folder of the game's content (default: the built-in one)\n"
                 "  --headless        run without a window, with a fixed frame time of 1/60 s\n"
                 "  --script FILE     play FILE's commands against the game (in the window or headless);\n"
                 "                    a failed expectation prints what was found and exits with code 1\n"
                 "  --frames N        stop after N frames (headless default without a script: 300);\n"
                 "                    the game then loses focus, which saves, and quits\n"
                 "  --seed N          fix the random source, for repeatable runs\n"
                 "  --software        draw with SDL's software renderer even when there is a GPU\n"
                 "  --consent-given   a player who has not yet answered the privacy dialog starts as one who\n"
                 "                    agreed to everything in it (kept for later runs), so scripted play of\n"
                 "                    what follows the dialog need not answer it first\n"
                 "  --skip-tutorial   start as a player who has finished the tutorial (no tips), for\n"
                 "                    scripts that test something else\n\n"
                 "In the window: F11 toggles fullscreen, Backspace or Escape is the back action.\n"
                 "settings.json in the data folder: windowWidth, windowHeight, fullscreen, volume (0..1),\n"
                 "timeServiceUrl, analyticsServiceUrl (answers the privacy dialog's opt-out address),\n"
                 "url.chat, url.video, url.social, url.photo (the community pages).\n\n"
                 "Script commands (one a line):\n"
              << pw::Script::Reference();
}

// Digits only: no sign, blanks or trailing text, so a typo is refused rather than read as a number.
bool ParseCount(std::string_view text, long long max, long long& out) {
    long long value = 0;
    // from_chars skips no blanks and takes no plus sign, but it does accept a minus, hence the
    // separate test for one. It stops at the first character that is no digit, so for "12x" end
    // points at the x and the text is refused. A number too large for long long is reported
    // through ec. On refusal out keeps its old value.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || text.front() == '-' || ec != std::errc() || end != text.data() + text.size() || value > max) return false;
    out = value;
    return true;
}

// Options that take the next argument as their value.
constexpr std::string_view kValueOptions[] = {"--data-dir", "--content-dir", "--script", "--frames", "--seed"};

// What is wrong with the value of option `i`, or empty. An empty value must not quietly mean the
// default: an empty --data-dir would be the player's own data folder.
std::string ValueProblem(int argc, char** argv, int i) {
    // This test comes first because argv[i + 1] may be read only when it exists. The later test
    // for leading dashes catches a forgotten value: in "--script --headless" the second word would
    // otherwise become the script's file name.
    if (i + 1 >= argc) return "needs a value";
    const std::string_view value = argv[i + 1];
    if (value.empty()) return "needs a value, not an empty one";
    if (value.starts_with("--")) return "needs a value, not the option '" + std::string(value) + "'";
    return "";
}

// main creates this as its first statement, which is what makes the launch time below right. A
// copy keeps that time.
struct RunOptions {
    // When main began: the cold start is measured from here to the first drawn frame.
    std::chrono::steady_clock::time_point launched = std::chrono::steady_clock::now();
    GameOptions game;
    // Negative means no limit. 0 is a real limit and runs no frame at all.
    long long frames = -1;
    bool headless = false;
    bool software = false;
    std::string scriptPath;
};

// The per-user data folder as SDL names it, without the trailing slash; empty when SDL has none.
std::string PrefPath() {
    char* path = SDL_GetPrefPath("", "puffworks");
    if (!path) return "";
    // SDL allocates the string and leaves it to the caller to free with SDL_free, so the text is
    // copied out first.
    std::string result = path;
    SDL_free(path);
    while (result.size() > 1 && result.back() == '/') result.pop_back();
    return result;
}

// Takes the window's focus events only. A script's focus commands go straight to Game::SetFocus,
// without this comparison.
void ForwardFocus(Game& game, bool hasFocus) {
    // Start-up already reported focus gained; the window's first focus event must not repeat it.
    if (pw::Engine::Instance().HasFocus() != hasFocus) game.SetFocus(hasFocus);
}

// Runs frames until the game quits, the frame limit is reached or the script is done (headless) or
// fails. Returns the exit code.
int Run(Game& game, const RunOptions& options, pw::FrameLoop& loop, const pw::Script* parsed,
        const std::function<float()>& beginFrame) {
    // The runner is made once the game runs, so the events it expects are those the script causes.
    std::unique_ptr<pw::ScriptRunner> runner;
    if (parsed) runner = std::make_unique<pw::ScriptRunner>(*parsed, loop.MakeScriptHost([&game](bool focus) { game.SetFocus(focus); }));
    pw::ScriptRunner* script = runner.get();
    loop.SetScript(script);
    for (long long frame = 0; !pw::Application::IsQuitting(); ++frame) {
        // Tested before the frame runs, so a limit of 3 runs frames 0, 1 and 2.
        if (options.frames >= 0 && frame >= options.frames) break;
        loop.RunFrame(beginFrame());
        // Read after RunFrame returns, so the time includes start-up and the whole first frame.
        if (frame == 0 && loop.Draws()) {
            const auto elapsed = std::chrono::steady_clock::now() - options.launched;
            const double ms = std::chrono::duration<double, std::milli>(elapsed).count();
            pw::Debug::Log("Cold start: first frame drawn " + pw::NumberFormat::Fixed(ms, 1) + " ms after launch");
        }
        if (script && script->Finished()) {
            // A failure ends the run at once, in the window too. The callers still do their
            // closing work, because they only pass this code on.
            if (script->Failed()) {
                std::cerr << "puffworks: script failed: " << script->Failure() << "\n";
                return 1;
            }
            // A script that passed is detached from the loop. In the window the game then stays
            // open for the player, while a headless run has nothing left to wait for.
            loop.SetScript(nullptr);
            script = nullptr;
            if (options.headless) break;
        }
    }
    return 0;
}

int RunHeadless(Game& game, RunOptions options, const pw::Script* script) {
    // The options are taken by value so that the default can be filled in here. With a script the
    // limit stays off, since the script's end stops the run.
    if (!script && options.frames < 0) options.frames = kDefaultHeadlessFrames;
    pw::HeadlessBackend backend([&game](float dt) { game.Step(dt); }, script != nullptr);
    std::string error;
    if (!backend.IsReady(&error)) {
        std::cerr << "puffworks: cannot draw headless: " << error << "\n";
        return 1;
    }
    const int code = Run(game, options, backend.Loop(), script, [] { return pw::HeadlessBackend::kFrameSeconds; });
    // Done after a failed script as well, so the summary below describes the game after it has
    // lost focus.
    game.SetFocus(false);
    std::cout << game.Summary();
    return code;
}

int RunWindow(Game& game, const RunOptions& options, const pw::Script* script) {
    if (SDL_Init(SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        std::cerr << "puffworks: cannot start SDL: " << SDL_GetError() << "\n";
        return 1;
    }
    std::string error;
    auto window = pw::SdlWindow::Open(pw::WindowSettings::FromSettings(), options.software, &error);
    // SDL is already running here, so this early return has to shut it down itself.
    if (!window) {
        std::cerr << "puffworks: " << error << " (use --headless to run without a display)\n";
        SDL_Quit();
        return 1;
    }
    auto audio = pw::SdlAudioOutput::Open(&error);
    // Sound is optional: audio stays null and the run goes on.
    if (!audio) pw::Debug::LogWarning("Playing without sound: " + error);
    pw::Application::SetUrlOpener([](const std::string& url) {
        if (SDL_OpenURL(url.c_str()) != 0) pw::Debug::LogWarning("Cannot open " + url + ": " + SDL_GetError());
    });
    pw::SdlEventPump pump(window->Handle(), {[&game](bool focus) { ForwardFocus(game, focus); },
                                             [] { pw::Application::Quit(); },
                                             [&window] { window->ToggleFullscreen(); }});
    pw::FrameLoop loop([&game](float dt) { game.Step(dt); }, &window->Renderer());
    // Start of the first frame's time, taken after the window and sound are open so that their
    // opening does not count towards the first step.
    Uint64 last = SDL_GetPerformanceCounter();
    const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
    auto beginFrame = [&] {
        // The vaping stages count frames (the inhale speeds up by a share of itself each frame),
        // tuned for a phone's 60 frames per second, so a faster screen is held to that pace.
        const auto elapsed = [&] { return static_cast<double>(SDL_GetPerformanceCounter() - last) / ticksPerSecond; };
        // SDL_Delay may sleep longer than asked, so it covers only the bulk of the wait and the
        // loop below spins for the rest. With 5 ms used, 11.67 ms remain: the sleep is 10 ms, the
        // 10.67 being cut to whole milliseconds, and about 1.67 ms are spun. With 2 ms or less to
        // go there is no sleep, and a frame already past 16.67 ms does not wait.
        if (const double wait = kFramePaceSeconds - elapsed(); wait > 0.002) SDL_Delay(static_cast<Uint32>((wait - 0.001) * 1000.0));
        while (elapsed() < kFramePaceSeconds) {
        }
        const Uint64 now = SDL_GetPerformanceCounter();
        // The ticks are subtracted as integers before the conversion, because a float could not
        // hold a large counter value exactly.
        const float dt = static_cast<float>(now - last) / static_cast<float>(ticksPerSecond);
        // Set before the events are pumped, so the time spent handling them counts towards the
        // next frame and is not lost.
        last = now;
        pump.Pump(window->Renderer().Viewport());
        // Below 10 frames a second the game therefore runs slower than real time instead of taking
        // larger steps.
        return std::clamp(dt, 0.0f, kMaxFrameSeconds);
    };
    const int code = Run(game, options, loop, script, beginFrame);
    pw::Application::SetUrlOpener(nullptr);
    // The game shuts down while the window and sound still exist. Those two are then released by
    // hand, because their own destructors would run only at the end of the function, after
    // SDL_Quit.
    game.Shutdown();
    audio.reset();
    window.reset();
    SDL_Quit();
    return code;
}

} // namespace

int main(int argc, char** argv) {
    RunOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // Checking here, ahead of the branches, is what allows them to use argv[++i] without a
        // bounds test. An option that takes a value must therefore also be listed in
        // kValueOptions.
        if (std::find(std::begin(kValueOptions), std::end(kValueOptions), arg) != std::end(kValueOptions)) {
            if (const std::string problem = ValueProblem(argc, argv, i); !problem.empty()) {
                std::cerr << "puffworks: " << arg << " " << problem << " (see --help)\n";
                return 2;
            }
        }
        if (arg == "--help" || arg == "-h") {
            // Options after --help are not looked at, but an error before it has already ended the
            // program.
            PrintHelp();
            return 0;
        } else if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--software") {
            options.software = true;
        } else if (arg == "--consent-given") {
            options.game.consentGiven = true;
        } else if (arg == "--skip-tutorial") {
            options.game.skipTutorial = true;
        } else if (arg == "--data-dir") {
            options.game.dataDir = argv[++i];
        } else if (arg == "--content-dir") {
            options.game.contentDir = argv[++i];
        } else if (arg == "--script") {
            options.scriptPath = argv[++i];
        } else if (arg == "--frames") {
            if (!ParseCount(argv[++i], 100000000, options.frames)) {
                // i has already moved on to the value, so argv[i] is the refused text and not the
                // option.
                std::cerr << "puffworks: --frames needs a whole number from 0 to 100000000, not '" << argv[i] << "'\n";
                return 2;
            }
        } else if (arg == "--seed") {
            long long seed = 0;
            if (!ParseCount(argv[++i], 0xffffffffLL, seed)) {
                std::cerr << "puffworks: --seed needs a whole number from 0 to 4294967295, not '" << argv[i] << "'\n";
                return 2;
            }
            // The limit passed to ParseCount is the largest 32-bit value, so this cast loses
            // nothing.
            options.game.seed = static_cast<std::uint32_t>(seed);
        } else {
            std::cerr << "puffworks: unknown option '" << arg << "' (see --help)\n";
            return 2;
        }
    }

    pw::Script parsed;
    if (!options.scriptPath.empty()) {
        std::string error;
        // Loaded before the game is created, so an unreadable script is refused before Boot runs.
        if (!pw::Script::Load(options.scriptPath, parsed, &error)) {
            std::cerr << "puffworks: " << error << "\n";
            return 2;
        }
    }
    // Must come before the backend starts, since SDL chooses its video and audio drivers when
    // those subsystems are initialised.
    if (options.headless) pw::HeadlessBackend::UseDummyDrivers();
    if (options.game.dataDir.empty()) options.game.dataDir = PrefPath();

    Game game(options.game);
    std::string error;
    if (!game.Boot(&error)) {
        std::cerr << "puffworks: cannot start: " << error << "\n";
        return 1;
    }

    // Null is how the run functions tell that there is no script. Only a pointer is passed on, so
    // parsed has to outlive the run.
    const pw::Script* script = options.scriptPath.empty() ? nullptr : &parsed;
    const int code = options.headless ? RunHeadless(game, options, script) : RunWindow(game, options, script);
    game.Shutdown();
    return code;
}
