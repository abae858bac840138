#pragma once

#include "screens/GameData.h"

namespace pw {
class Scene;
}
class BasicSceneManager;

// The home screen (build index 0): the persistent services object, the data warm-ups beside the
// screen's start-up object, and the shell the player moves around in.
class HomeScreen final {
public:
    static constexpr int kBuildIndex = 0;
    static void Build(pw::Scene& scene, const GameData& data, BasicSceneManager& sceneManager);
};
