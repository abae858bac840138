#pragma once

#include <functional>
#include <memory>

#include "screens/GameData.h"

class Item_Coil;
class Item_Cotton;
class UIView_MinigameCompleted;

namespace pw {
class Transform;
}

// The cotton-wicking part of the workshop: the coil stands in the middle of the screen, the player
// pulls cotton pieces off the pack and lays them through it, then pushes the bundle through the coil
// on a timer or drags it there by hand.
class WorkshopCottonCanvas final {
public:
    using Start = std::function<void(std::shared_ptr<Item_Cotton> cotton, std::shared_ptr<Item_Coil> coil)>;

    // Builds the minigame's world and its controls on the workshop canvas, all hidden, showing its
    // result on `result`. After touching the coil the player can choose a pack again (`chooseAgain`)
    // or leave (`leave`). Returns what wicks `coil`, the coil in the inventory's selected vape slot.
    static Start Build(pw::Transform& canvas, const GameData& data, UIView_MinigameCompleted& result,
                       std::function<void()> chooseAgain, std::function<void()> leave);
};
