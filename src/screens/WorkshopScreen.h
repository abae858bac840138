#pragma once

#include "screens/GameData.h"

namespace pw {
class Scene;
}
class BasicSceneManager;

// The workshop screen (build index 1): the player picks a minigame, a vape, one of its coil slots and
// a wire or a cotton pack, and plays the minigame; the finished coil goes straight into that slot. A
// step chosen in the vape inventory (twist a coil, add cotton) opens straight at its item list.
class WorkshopScreen final {
public:
    static constexpr int kBuildIndex = 1;
    static void Build(pw::Scene& scene, const GameData& data, BasicSceneManager& sceneManager);
};
