#pragma once

#include "screens/GameData.h"

namespace pw {
class Scene;
}
class BasicSceneManager;

// The workshop screen (build index 1): the player picks a wire for the coil slot chosen in the vape
// inventory and twists it into a coil wrap by wrap; the finished coil goes straight into that slot.
// Asked to add cotton, it lists the cotton packs instead and wicks the coil in that slot.
class WorkshopScreen final {
public:
    static constexpr int kBuildIndex = 1;
    static void Build(pw::Scene& scene, const GameData& data, BasicSceneManager& sceneManager);
};
