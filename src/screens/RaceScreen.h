#pragma once

#include "screens/GameData.h"

namespace pw {
class Scene;
}
class BasicSceneManager;

// The race screen (build index 3): the player's vaping turn on a track whose finish line stands at the
// selected race map's distance. The clock starts with the release of the cloud and stops when its
// particles reach the line; a cloud that vanishes before it ends the race with "Game Over".
class RaceScreen final {
public:
    static constexpr int kBuildIndex = 3;
    static constexpr const char* kFinishLineTag = "FinishLine";
    static void Build(pw::Scene& scene, const GameData& data, BasicSceneManager& sceneManager);
};
