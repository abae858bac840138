#pragma once

#include "screens/GameData.h"

namespace pw {
class Scene;
}
class BasicSceneManager;

// The exploration screen (build index 4): the player's vaping turn, then a flight over the selected
// map's world. While the cloud is in the air the player taps the world's objects, which react and
// may drop a collectible that a recipe still needs; tapping that collects it. The flight's distance
// is shown throughout and paid out when the cloud has gone.
class ExploreScreen final {
public:
    static constexpr int kBuildIndex = 4;
    static void Build(pw::Scene& scene, const GameData& data, BasicSceneManager& sceneManager);
};
