/*
 * Turns JSON files under the content root into shared asset objects, each cached under its
 * normalised path. Classes must be registered before an asset naming them is loaded: LoadAsset()
 * picks the factory by the file's class key, lets the new object read the document, then runs its
 * hooks. AssetPathsIn() lists paths in the form LoadAsset() takes. The functions share one
 * registry and take no lock.
 */
#include "platform/runtime/Resources.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>

#include "platform/runtime/ContentReader.h"

namespace pw {
namespace {

// `loaded` holds a share of each asset, so an asset stays alive until UnloadAll() even when nobody
// else uses it.
struct Registry {
    std::string root = "content";
    std::map<std::string, Resources::Factory, std::less<>> factories;
    std::map<std::string, std::shared_ptr<DataAsset>, std::less<>> loaded;
};

// The static is built on the first call, so classes can be registered during static initialisation
// in whatever order source files are set up.
Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

// Trims outer slashes so that "/ui/menu/" and "ui/menu" share one cache entry; repeated slashes
// inside the path stay.
std::string Normalise(std::string_view path) {
    std::string p(path);
    while (!p.empty() && p.back() == '/') p.pop_back();
    while (!p.empty() && p.front() == '/') p.erase(p.begin());
    return p;
}

// Content paths are authored, but still never allowed to climb out of content/.
bool IsInsideRoot(std::string_view path) {
    const std::filesystem::path p{std::string(path)};
    if (p.is_absolute()) return false;
    for (const auto& part : p) {
        // Compares whole path parts: "a..b" passes, while "a/../b" is refused even though it would
        // end up inside.
        if (part == "..") return false;
    }
    return true;
}

constexpr std::string_view kClassKey = "class";

} // namespace

void Resources::SetContentRoot(std::string root) { TheRegistry().root = std::move(root); }
const std::string& Resources::ContentRoot() { return TheRegistry().root; }

// A second registration under the same name replaces the first.
bool Resources::RegisterClass(const std::string& className, Factory factory) {
    TheRegistry().factories[className] = std::move(factory);
    return true;
}

std::shared_ptr<DataAsset> Resources::LoadAsset(std::string_view rawPath) {
    Registry& reg = TheRegistry();
    const std::string path = Normalise(rawPath);
    // During a circular load this can return an asset whose Read() has not finished, so Read() may
    // keep the reference but must not rely on its contents.
    if (auto it = reg.loaded.find(path); it != reg.loaded.end()) return it->second;
    if (path.empty() || !IsInsideRoot(path)) throw ContentError("asset path '" + path + "' is not inside content/");

    const std::string file = reg.root + "/" + path + ".json";
    std::ifstream in(file);
    if (!in) throw ContentError(file + ": no such asset");
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(in);
    } catch (const std::exception& e) {
        throw ContentError(file + ": not valid JSON: " + e.what());
    }
    if (!doc.is_object() || !doc.contains(kClassKey) || !doc[kClassKey].is_string()) {
        throw ContentError(file + ": key 'class' must name the asset's class");
    }
    const std::string className = doc[kClassKey].get<std::string>();
    const auto factory = reg.factories.find(className);
    if (factory == reg.factories.end()) throw ContentError(file + ": key 'class': unknown class '" + className + "'");

    std::shared_ptr<DataAsset> asset = factory->second();
    asset->assetPath_ = path;
    asset->assetName_ = std::filesystem::path(path).filename().string();
    // Registered before reading so that assets referring to each other resolve to the same objects.
    reg.loaded[path] = asset;
    // On failure the entry is removed, so a later load tries again instead of returning a
    // half-read object.
    try {
        ContentReader reader(doc, file);
        asset->Read(reader);
        // The class key was taken from the document directly, not through the reader, so it is
        // exempted from the unread-key check.
        const std::string_view ignored[] = {kClassKey};
        reader.CheckAllKeysRead(ignored);
    } catch (...) {
        reg.loaded.erase(path);
        throw;
    }
    // Runs after the whole read, so in a circular load the inner asset's hooks run before the
    // outer one's.
    asset->OnAfterDeserialize();
    asset->OnEnable();
    return asset;
}

void Resources::ThrowWrongClass(std::string_view path) {
    throw ContentError(TheRegistry().root + "/" + Normalise(path) + ".json: key 'class': not the kind of asset expected here");
}

std::vector<std::string> Resources::AssetPathsIn(std::string_view rawFolder) {
    const std::string folder = Normalise(rawFolder);
    // Unlike in LoadAsset(), an empty path is accepted here and means the whole content root.
    if (!IsInsideRoot(folder)) throw ContentError("resource folder '" + folder + "' is not inside content/");
    const std::filesystem::path base = std::filesystem::path(TheRegistry().root) / folder;
    std::vector<std::string> paths;
    std::error_code ec;
    // A missing folder gives an empty list, not an error.
    if (!std::filesystem::is_directory(base, ec)) return paths;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(base, ec)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        // Made relative to the root, not to the folder: "content/ui/menu.json" becomes "ui/menu".
        std::filesystem::path rel = std::filesystem::relative(entry.path(), TheRegistry().root, ec);
        rel.replace_extension();
        paths.push_back(rel.generic_string());
    }
    // Directory iteration order is unspecified; sorting makes the result repeatable.
    std::sort(paths.begin(), paths.end());
    return paths;
}

// Drops only the registry's shares: assets held elsewhere live on, and the next load of their path
// creates a separate object. Registered classes stay.
void Resources::UnloadAll() { TheRegistry().loaded.clear(); }

// Hooks run in path order and must not call UnloadAll(), which would invalidate this loop.
void Resources::SerializeAll() {
    for (auto& [path, asset] : TheRegistry().loaded) asset->OnBeforeSerialize();
}

} // namespace pw
