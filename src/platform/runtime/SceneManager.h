#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/runtime/Scene.h"

namespace pw {

// Screens by build index. A load replaces the current screen at the end of the frame; objects marked
// to survive move to a scene of their own and live on.
class SceneManager final {
public:
    using Builder = std::function<void(Scene&)>;

    static void RegisterScene(int buildIndex, std::string name, Builder builder);
    static bool HasScene(int buildIndex);
    static void LoadScene(int buildIndex);
    static Scene& ActiveScene();
    static Scene& PersistentScene();
    // Where new root objects go: the screen being built, else the active one.
    static Scene& SceneForNewObjects();
    static bool HasPendingLoad();
    // Called by the engine at frame end; returns true when a screen was loaded.
    static bool ApplyPendingLoad();
    // Loads a screen now (start-up, tests).
    static void LoadSceneNow(int buildIndex);
    static void Reset();
};

} // namespace pw
