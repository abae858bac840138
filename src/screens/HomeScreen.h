#pragma once

#include "screens/GameData.h"

namespace pw {
class Scene;
}

// The home screen (build index 0): start-up, the persistent services object, the data warm-ups and
// the shell the player moves around in.
class HomeScreen final {
public:
    static constexpr int kBuildIndex = 0;
    static void Build(pw::Scene& scene, const GameData& data);
};
