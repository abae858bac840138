#pragma once

#include <functional>
#include <memory>

#include "screens/GameData.h"

class MiniGameManager_Cotton;
class UIView_MinigameCompleted;

namespace pw {
class GameObject;
class Transform;
}

// The cotton-wicking part of the workshop: the coil stands in the middle of the screen, the player
// pulls cotton pieces off the pack and lays them through it, then pushes the bundle through the coil
// on a timer or drags it there by hand.
class WorkshopCottonCanvas final {
public:
    struct Built {
        MiniGameManager_Cotton* game = nullptr;
        // The minigame's controls.
        pw::GameObject* hud = nullptr;
        // Shows the world and the controls for the run the minigame has just started.
        std::function<void()> show;
    };

    // Builds the minigame's world and its controls on the workshop canvas, all hidden, showing its
    // result on `result`. After touching the coil the player can choose a pack again (`chooseAgain`)
    // or leave (`leave`).
    static Built Build(pw::Transform& canvas, const GameData& data, UIView_MinigameCompleted& result,
                       std::function<void()> chooseAgain, std::function<void()> leave);
};
