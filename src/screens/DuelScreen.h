#pragma once

#include "screens/GameData.h"

namespace pw {
class Scene;
}
class BasicSceneManager;

// The duel screen (build index 2): the player's vaping turn beside the contestant, who mimics it and
// blows its own cloud; both clouds are measured while they drift, the referees vote, and a win opens
// the reward window with the contestant's bundle.
class DuelScreen final {
public:
    static constexpr int kBuildIndex = 2;
    static void Build(pw::Scene& scene, const GameData& data, BasicSceneManager& sceneManager);
};
