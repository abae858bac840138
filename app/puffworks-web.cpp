// The game in a browser tab: the same Game and frame step as the desktop, driven by the browser's
// animation frames, with the player's folder on the browser's persistent storage.
#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "persistence/SaveManager.h"
#include "platform/runtime/Application.h"
#include "platform/runtime/Debug.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/UIEventBus.h"
#include "platform/script/ScriptRunner.h"
#include "platform/sdl/FrameLoop.h"
#include "platform/sdl/SdlAudioOutput.h"
#include "platform/sdl/SdlEventPump.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/storage/FileArea.h"
#include "screens/Game.h"

namespace {

constexpr const char* kDataDir = "/data";
// An imported save waits beside the save it replaces, named after it with this extension, which no
// save name has.
constexpr const char* kImportExtension = ".import";
constexpr float kMaxFrameSeconds = 0.1f;
// A page opened with the `driven` option is played by a driver (the browser test): every frame counts
// 1/60 s, as the desktop's headless runs do, and frames run only while a piece of script plays, so
// the driver's touches between the pieces land on the frame they would in a script however fast the
// machine draws.
constexpr float kFixedFrameSeconds = 1.0f / 60.0f;

// The player's folder is IndexedDB-backed: read in before the game starts, written out after every
// save. A sync writes every changed file in one IndexedDB transaction, so a tab closed during it keeps
// the last complete sync, and the files themselves are replaced by rename, so no half-written save is
// ever among them. A tab closed at once gives a sync no time to start at all, so leaving the page
// also keeps the folder's files in the page's local storage, which is written before the page goes;
// the next start takes them back, and the first sync after it lets them go.
EM_JS(void, MountData, (const char* dir), {
    const path = UTF8ToString(dir);
    FS.mkdir(path);
    FS.mount(IDBFS, {}, path);
    Module.puffworksSync = {busy : true, done : 0, failed : 0, ready : false, kept : 0};
    // Every write of the folder out to the browser's storage, the game's and the page's own, one at a
    // time: false while one runs. Its end lets go of the files kept on leaving that it holds now, and
    // starts the write of what the game saved meanwhile.
    Module.puffworksSync.start = (onEnd) => {
        const sync = Module.puffworksSync;
        if (sync.busy) return false;
        sync.busy = true;
        const kept = Module.puffworksUnsynced.seq();
        FS.syncfs(false, (error) => {
            sync.busy = false;
            if (error) {
                sync.failed++;
                console.error("puffworks: cannot store the saved files:", error);
            } else {
                sync.done++;
                Module.puffworksUnsynced.release(kept);
            }
            Module.ccall("puffworks_store_saved", null, [], []);
            if (onEnd) onEnd(error);
        });
        return true;
    };
    FS.syncfs(true, (error) => {
        if (error) console.error("puffworks: cannot read the saved files:", error);
        Module.puffworksSync.kept = Module.puffworksUnsynced.restore();
        Module.puffworksSync.busy = false;
        Module.puffworksSync.ready = true;
    });
});

// The files of the player's folder as leaving the page left them, in local storage under one key:
// {seq, time, files: {path: base64}}. Logs are left out; they are no progress.
EM_JS(void, DefineUnsyncedStore, (const char* dir), {
    const root = UTF8ToString(dir);
    const key = "puffworks.unsynced";
    const read = () => {
        try {
            return JSON.parse(localStorage.getItem(key) || "null");
        } catch (e) {
            console.error("puffworks: the files kept on leaving cannot be read, and are dropped:", e);
            localStorage.removeItem(key);
            return null;
        }
    };
    const toBase64 = (bytes) => {
        let text = "";
        for (let i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
        return btoa(text);
    };
    const fromBase64 = (text) => Uint8Array.from(atob(text), (c) => c.charCodeAt(0));
    // Every file of the folder that holds progress, by its path.
    const progressFiles = (folder, visit) => {
        for (const name of FS.readdir(folder)) {
            if (name === "." || name === "..") continue;
            const file = folder + "/" + name;
            const mode = FS.stat(file).mode;
            if (FS.isDir(mode)) progressFiles(file, visit);
            else if (FS.isFile(mode) && !name.endsWith(".log")) visit(file);
        }
    };
    // A file the browser's storage holds from after the leaving (a sync that ended just as the page
    // went) is newer than what was kept.
    const newerThan = (file, time) => FS.analyzePath(file).exists && FS.stat(file).mtime.getTime() > time;
    Module.puffworksUnsynced = {
        seq : () => { const kept = read(); return kept ? kept.seq : 0; },
        keep : () => {
            const files = {};
            progressFiles(root, (file) => { files[file] = toBase64(FS.readFile(file)); });
            try {
                localStorage.setItem(key, JSON.stringify({seq : Module.puffworksUnsynced.seq() + 1, time : Date.now(), files : files}));
            } catch (e) {
                console.error("puffworks: cannot keep the saved files in local storage:", e);
            }
        },
        // The folder as it was left: the files kept, and none of those it no longer had then (an
        // import taken, a save set aside), unless the browser's storage holds them from later.
        restore : () => {
            const kept = read();
            if (!kept) return 0;
            const gone = [];
            progressFiles(root, (file) => { if (!(file in kept.files) && !newerThan(file, kept.time)) gone.push(file); });
            for (const file of gone) FS.unlink(file);
            for (const file of Object.keys(kept.files)) {
                if (!file.startsWith(root + "/") || newerThan(file, kept.time)) continue;
                FS.mkdirTree(file.substring(0, file.lastIndexOf("/")));
                FS.writeFile(file, fromBase64(kept.files[file]));
            }
            console.log("puffworks: took back the files kept when the page was last left");
            return kept.seq;
        },
        // Once a sync that started after they were kept has ended, the browser's storage holds them.
        release : (seqAtStart) => {
            const kept = read();
            if (kept && kept.seq <= seqAtStart) localStorage.removeItem(key);
        },
    };
});

EM_JS(int, DataReady, (), { return Module.puffworksSync.ready ? 1 : 0; });
EM_JS(int, TookBackKeptFiles, (), { return Module.puffworksSync.kept ? 1 : 0; });
EM_JS(void, KeepUnsynced, (), { Module.puffworksUnsynced.keep(); });

// 0 when a sync is still running (its end starts the next), 1 when one has started.
EM_JS(int, StartSync, (), { return Module.puffworksSync.start(null) ? 1 : 0; });

// The page's query names the same start options as the desktop's command line.
EM_JS(int, QueryFlag, (const char* name), { return new URLSearchParams(location.search).has(UTF8ToString(name)) ? 1 : 0; });
EM_JS(char*, QueryValue, (const char* name), {
    const value = new URLSearchParams(location.search).get(UTF8ToString(name));
    return value === null ? 0 : allocateUTF8(value);
});

EM_JS(void, ReportScript, (int failed, const char* failure), {
    Module.puffworksScript = {done : true, failed : !!failed, failure : UTF8ToString(failure)};
});

EM_JS(void, ReportFirstFrame, (double ms), { Module.puffworksFirstFrameMs = ms; });

EM_JS(void, ReportFrame, (), { Module.puffworksFrames = (Module.puffworksFrames || 0) + 1; });

// Where a tap lands, in the page's CSS pixels, for a driver that touches the page as a player does.
EM_JS(void, ReportLocation, (float x, float y, const char* problem), {
    const canvas = Module.canvas;
    const box = canvas.getBoundingClientRect();
    const text = UTF8ToString(problem);
    Module.puffworksLocated = text ? {error : text}
                                   : {x : box.left + x * box.width / canvas.width, y : box.top + y * box.height / canvas.height};
});

// The canvas's size on the page, so the game's window fills it without stretching.
EM_JS(int, CanvasClientWidth, (), { return Module.canvas.clientWidth; });
EM_JS(int, CanvasClientHeight, (), { return Module.canvas.clientHeight; });

// The page refuses a file larger than any save before it reads it in.
EM_JS(void, ReportMaxSaveBytes, (double bytes), { Module.puffworksMaxSaveBytes = bytes; });

// The time service's answer lies beside the page, wherever the host keeps the page's folder.
EM_JS(char*, TimeServiceUrl, (), { return allocateUTF8(new URL("time.json", location.href).href); });

std::string Query(const char* name) {
    char* value = QueryValue(name);
    if (!value) return "";
    std::string result = value;
    std::free(value);
    return result;
}

// Everything the running page keeps between animation frames.
struct Page {
    GameOptions options;
    std::unique_ptr<Game> game;
    std::unique_ptr<pw::SdlWindow> window;
    std::unique_ptr<pw::SdlAudioOutput> audio;
    std::unique_ptr<pw::SdlEventPump> pump;
    std::unique_ptr<pw::FrameLoop> loop;
    std::unique_ptr<pw::ScriptRunner> runner;
    // The events the pieces of a script played so far have looked at.
    std::size_t eventsSeen = 0;
    Uint64 last = 0;
    long long frames = 0;
    // The canvas's size in CSS pixels and the device's pixel ratio the window last took.
    int canvasWidth = 0;
    int canvasHeight = 0;
    double pixelRatio = 0.0;
    bool driven = false;
    bool failed = false;
    // The folder is kept in local storage once per leaving: a closed tab hears it twice, hidden and
    // then gone, with no frame between.
    bool keptOnLeaving = false;
};

Page& ThePage() {
    static Page page;
    return page;
}

bool& SaveWritten() {
    static bool written = false;
    return written;
}

void NoteWrite(std::size_t done, std::size_t total) {
    if (done == total) SaveWritten() = true;
}

// Writes what the game saved out to the browser's storage. While a write runs, the next waits for
// its end rather than for a frame: a tab hidden meanwhile gets no more frames.
void StoreSaved() {
    if (SaveWritten() && StartSync()) SaveWritten() = false;
}

// An import waits beside the save until the next start, so the running game cannot write over it.
std::filesystem::path PendingImport(const std::string& saveName) {
    return std::filesystem::path(kDataDir) / (saveName + kImportExtension);
}

void TakePendingImports() {
    std::vector<std::filesystem::path> pending;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(kDataDir, ec)) {
        const std::filesystem::path& file = entry.path();
        if (file.extension() == kImportExtension && SaveManager::IsSaveName(file.stem().string())) pending.push_back(file);
    }
    for (const std::filesystem::path& file : pending) {
        const std::filesystem::path save = file.parent_path() / file.stem();
        std::filesystem::rename(file, save, ec);
        if (ec) {
            pw::Debug::LogError("Cannot take the imported save " + file.string() + ": " + ec.message());
            continue;
        }
        pw::Debug::Log("The imported save replaced " + save.string());
        // Until it is written out, the browser's storage holds the import still waiting.
        SaveWritten() = true;
    }
}

// Why the file the player chose is not taken as the current save at the next start ("" when it is).
std::string ImportSave(const std::string& file) {
    if (!ThePage().game) return "the game has not started yet";
    if (std::string problem = SaveManager::RestoreProblem(file); !problem.empty()) return problem;
    std::string error;
    const auto bytes = pw::FileArea::ReadAllBytes(file, &error);
    if (!bytes || !pw::FileArea::WriteAllBytes(PendingImport(SaveManager::CurrentSaveName()).string(), *bytes, &error)) {
        return error;
    }
    return "";
}

// The page's canvas follows the page (a phone turned, a window resized, the page zoomed), and the
// game's window follows the canvas: its size in points, its pixels at the device's pixel ratio.
void FollowCanvas(Page& page) {
    const int width = std::max(1, CanvasClientWidth());
    const int height = std::max(1, CanvasClientHeight());
    const double ratio = emscripten_get_device_pixel_ratio();
    if (width == page.canvasWidth && height == page.canvasHeight && ratio == page.pixelRatio) return;
    page.canvasWidth = width;
    page.canvasHeight = height;
    page.pixelRatio = ratio;
    page.window->Resize(width, height);
}

bool Start(Page& page) {
    // Until they are written out, the browser's storage lacks the files taken back from the last leaving.
    if (TookBackKeptFiles()) SaveWritten() = true;
    TakePendingImports();
    page.options.dataDir = kDataDir;
    page.options.contentDir = "/content";
    page.options.consentGiven = QueryFlag("consent-given");
    page.options.skipTutorial = QueryFlag("skip-tutorial");
    page.driven = QueryFlag("driven");
    char* timeUrl = TimeServiceUrl();
    page.options.timeServiceUrl = timeUrl;
    std::free(timeUrl);
    if (const std::string seed = Query("seed"); !seed.empty()) page.options.seed = static_cast<std::uint32_t>(std::strtoul(seed.c_str(), nullptr, 10));
    page.game = std::make_unique<Game>(page.options);
    std::string error;
    if (!page.game->Boot(&error)) {
        pw::Debug::LogError("Cannot start: " + error);
        return false;
    }
    if (SDL_Init(SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        pw::Debug::LogError(std::string("Cannot start SDL: ") + SDL_GetError());
        return false;
    }
    pw::WindowSettings shape;
    shape.width = std::max(1, CanvasClientWidth());
    shape.height = std::max(1, CanvasClientHeight());
    page.window = pw::SdlWindow::Open(shape, false, &error);
    if (!page.window) {
        pw::Debug::LogError(error);
        return false;
    }
    // The canvas is as large as the page makes it: the desktop's smallest window does not apply.
    SDL_SetWindowMinimumSize(page.window->Handle(), 1, 1);
    page.audio = pw::SdlAudioOutput::Open(&error);
    if (!page.audio) pw::Debug::LogWarning("Playing without sound: " + error);
    Game* game = page.game.get();
    pw::Application::SetUrlOpener([](const std::string& url) {
        if (SDL_OpenURL(url.c_str()) != 0) pw::Debug::LogWarning("Cannot open " + url + ": " + SDL_GetError());
    });
    page.pump = std::make_unique<pw::SdlEventPump>(
        page.window->Handle(),
        pw::SdlEventPump::Handlers{[game](bool focus) {
                                       if (pw::Engine::Instance().HasFocus() != focus) game->SetFocus(focus);
                                   },
                                   [] {}, [] {}});
    page.loop = std::make_unique<pw::FrameLoop>([game](float dt) { game->Step(dt); }, &page.window->Renderer());
    pw::FileArea::SetWriteObserver(&NoteWrite);
    ReportMaxSaveBytes(static_cast<double>(SaveManager::kMaxSaveFileBytes));
    // As on the desktop, a script expects the events sent once the game runs.
    page.eventsSeen = pw::UIEventBus::Sent().size();
    page.last = SDL_GetPerformanceCounter();
    return true;
}

void Frame() {
    Page& page = ThePage();
    if (page.failed) return;
    if (!page.game) {
        if (!DataReady()) return;
        if (!Start(page)) {
            page.failed = true;
            EM_ASM({ Module.puffworksFailed = true; });
            return;
        }
    }
    page.keptOnLeaving = false;
    StoreSaved();
    if (page.driven && page.frames > 0 && !page.runner) return;
    const Uint64 now = SDL_GetPerformanceCounter();
    const float dt = static_cast<float>(now - page.last) / static_cast<float>(SDL_GetPerformanceFrequency());
    page.last = now;
    FollowCanvas(page);
    page.pump->Pump(page.window->Renderer().Viewport());
    page.loop->RunFrame(page.driven ? kFixedFrameSeconds : std::clamp(dt, 0.0f, kMaxFrameSeconds));
    if (page.frames++ == 0) ReportFirstFrame(emscripten_get_now());
    ReportFrame();
    if (page.runner && page.runner->Finished()) {
        ReportScript(page.runner->Failed() ? 1 : 0, page.runner->Failure().c_str());
        page.eventsSeen = page.runner->EventCursor();
        page.loop->SetScript(nullptr);
        page.runner.reset();
    }
}

} // namespace

// Play-script lines run in the page as on the desktop (what to expect, how long to wait), while the
// touches themselves come from the browser; the outcome lands in Module.puffworksScript.
extern "C" EMSCRIPTEN_KEEPALIVE int puffworks_run(const char* text) {
    Page& page = ThePage();
    if (!page.loop) {
        ReportScript(1, "the game has not started yet");
        return 0;
    }
    pw::Script script;
    std::string error;
    if (!pw::Script::Parse(text, "page", script, &error)) {
        ReportScript(1, error.c_str());
        return 0;
    }
    EM_ASM({ Module.puffworksScript = {done : false}; });
    Game* game = page.game.get();
    if (page.runner) page.eventsSeen = page.runner->EventCursor();
    page.loop->SetScript(nullptr);
    page.runner = std::make_unique<pw::ScriptRunner>(std::move(script), page.loop->MakeScriptHost([game](bool focus) { game->SetFocus(focus); }));
    page.runner->CountEventsFrom(page.eventsSeen);
    page.loop->SetScript(page.runner.get());
    return 1;
}

// An export holds the game as it stands, not as it was last saved: the game saves as when the tab is
// left and plays on as when it comes back, so nothing bought since the last save is missing.
extern "C" EMSCRIPTEN_KEEPALIVE void puffworks_save_for_export() {
    Page& page = ThePage();
    if (!page.game || !pw::Engine::Instance().HasFocus()) return;
    page.game->SetFocus(false);
    page.game->SetFocus(true);
    StoreSaved();
}

// Every write of the player's folder out to the browser's storage ends here.
extern "C" EMSCRIPTEN_KEEPALIVE void puffworks_store_saved() { StoreSaved(); }

// A hidden tab gets no more animation frames, and a closed one none at all, so the page tells the
// game straight from the browser's event: it loses focus, which saves, the folder is kept in local
// storage before the page can go, and the save is written out to the browser's storage at once.
extern "C" EMSCRIPTEN_KEEPALIVE void puffworks_page_hidden() {
    Page& page = ThePage();
    if (!page.game) return;
    if (pw::Engine::Instance().HasFocus()) page.game->SetFocus(false);
    if (!page.keptOnLeaving) KeepUnsynced();
    page.keptOnLeaving = true;
    StoreSaved();
}

// The save the game plays, which the page's export and import work on; "" before the game starts.
extern "C" EMSCRIPTEN_KEEPALIVE const char* puffworks_save_name() {
    static std::string name;
    name = ThePage().game ? SaveManager::CurrentSaveName() : "";
    return name.c_str();
}

// The file the page copied the player's choice to becomes the current save at the next start, if the
// game can load it; "" when it will, else why not.
extern "C" EMSCRIPTEN_KEEPALIVE const char* puffworks_import(const char* file) {
    static std::string problem;
    problem = ImportSave(file);
    return problem.c_str();
}

namespace {

void ReportCanvasPoint(pw::Vector2 canvas, const std::string& problem) {
    const Page& page = ThePage();
    const pw::Vector2 pixel = page.window && problem.empty() ? page.window->Renderer().Viewport().ToPixels(canvas) : canvas;
    ReportLocation(pixel.x, pixel.y, problem.c_str());
}

} // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void puffworks_locate(const char* name) {
    pw::Vector2 canvas;
    const std::string problem = pw::ScriptRunner::Locate(name, canvas);
    ReportCanvasPoint(canvas, problem);
}

// A script's X Y, in canvas units, on the page.
extern "C" EMSCRIPTEN_KEEPALIVE void puffworks_locate_point(float x, float y) { ReportCanvasPoint({x, y}, ""); }

int main() {
    DefineUnsyncedStore(kDataDir);
    MountData(kDataDir);
    emscripten_set_main_loop(&Frame, 0, 0);
    return 0;
}
