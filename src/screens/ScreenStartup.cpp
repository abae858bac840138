/*
 * Registers a loader for a screen that creates the object with the BasicSceneManager first and
 * then passes it to the screen's builder.
 */
#include "screens/ScreenStartup.h"

#include "core/BasicSceneManager.h"
#include "persistence/SaveManager.h"
#include "screens/GameScreenServices.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/SceneManager.h"

void ScreenStartup::Register(int buildIndex, std::string name, const GameData& data, Builder build) {
    // Shared by the screens: only the first registration creates it, and one already set is kept.
    if (!BasicSceneManager::services) BasicSceneManager::services = std::make_shared<GameScreenServices>();
    // Captured by value, because the loader can run long after Register has returned.
    pw::SceneManager::RegisterScene(buildIndex, std::move(name), [data, build = std::move(build)](pw::Scene& scene) {
        BasicSceneManager& sceneManager = pw::GameObject::Create("SceneManager").AddComponent<BasicSceneManager>(
            [&](BasicSceneManager& m) { m.SaveManager = data.saves; });
        build(scene, data, sceneManager);
    });
}
