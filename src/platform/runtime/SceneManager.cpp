/*
 * Holds the registered scene builders and the two live scenes in one function-local static and
 * switches screens. LoadScene just records an index; ApplyPendingLoad later passes it to
 * LoadSceneNow, which destroys the active scene, installs an empty one and lets its builder fill
 * it. The persistent scene is left alone by a load and replaced in Reset.
 */
#include "platform/runtime/SceneManager.h"

#include <map>
#include <optional>

#include "platform/runtime/DataError.h"
#include "platform/runtime/Debug.h"
#include "platform/runtime/GameObject.h"

namespace pw {
namespace {

struct Entry {
    std::string name;
    SceneManager::Builder builder;
};

struct Scenes {
    std::map<int, Entry> registry;
    // Placeholder scenes with negative indexes let the accessors return references before any
    // screen is loaded.
    std::unique_ptr<Scene> active = std::make_unique<Scene>(-1, "Empty");
    std::unique_ptr<Scene> persistent = std::make_unique<Scene>(-2, "DontDestroyOnLoad");
    Scene* building = nullptr;
    // There is a single slot, so of two requests before the next ApplyPendingLoad, say 1 and then
    // 2, just scene 2 is loaded.
    std::optional<int> pending;
};

Scenes& TheScenes() {
    static Scenes scenes;
    return scenes;
}

} // namespace

void SceneManager::RegisterScene(int buildIndex, std::string name, Builder builder) {
    TheScenes().registry[buildIndex] = Entry{std::move(name), std::move(builder)};
}

bool SceneManager::HasScene(int buildIndex) { return TheScenes().registry.count(buildIndex) > 0; }

void SceneManager::LoadScene(int buildIndex) {
    if (!HasScene(buildIndex)) {
        Debug::LogError("Scene with build index " + std::to_string(buildIndex) + " couldn't be loaded: no such scene");
        return;
    }
    TheScenes().pending = buildIndex;
}

Scene& SceneManager::ActiveScene() { return *TheScenes().active; }
Scene& SceneManager::PersistentScene() { return *TheScenes().persistent; }

Scene& SceneManager::SceneForNewObjects() {
    Scenes& s = TheScenes();
    return s.building ? *s.building : *s.active;
}

bool SceneManager::HasPendingLoad() { return TheScenes().pending.has_value(); }

bool SceneManager::ApplyPendingLoad() {
    Scenes& s = TheScenes();
    if (!s.pending) return false;
    const int index = *s.pending;
    // Cleared before the load, so that a LoadScene made by the builder stays pending for the next
    // call instead of being wiped.
    s.pending.reset();
    LoadSceneNow(index);
    return true;
}

void SceneManager::LoadSceneNow(int buildIndex) {
    Scenes& s = TheScenes();
    const auto it = s.registry.find(buildIndex);
    if (it == s.registry.end()) {
        Debug::LogError("Scene with build index " + std::to_string(buildIndex) + " couldn't be loaded: no such scene");
        return;
    }
    // Destroy hooks run while the old scene is still the active one, so they still reach it
    // through ActiveScene.
    s.active->DestroyAll();
    auto next = std::make_unique<Scene>(buildIndex, it->second.name);
    s.active = std::move(next);
    s.building = s.active.get();
    Debug::Log("Loading scene " + std::to_string(buildIndex) + " (" + it->second.name + ")");
    // The copy keeps the callable alive should the builder register its own index again while it
    // runs.
    const Builder builder = it->second.builder;
    Dispatch("scene build", [&] { builder(*s.active); });
    s.building = nullptr;
}

void SceneManager::Reset() {
    Scenes& s = TheScenes();
    s.active->DestroyAll();
    s.persistent->DestroyAll();
    s.active = std::make_unique<Scene>(-1, "Empty");
    s.persistent = std::make_unique<Scene>(-2, "DontDestroyOnLoad");
    s.building = nullptr;
    s.pending.reset();
    s.registry.clear();
}

} // namespace pw
