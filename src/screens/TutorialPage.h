#pragma once

#include "screens/GameData.h"

class C_UISystem;

namespace pw {
class GameObject;
}

// The tutorial on the home screen: the speech cloud and its bubble above the pages (below the reward
// window), the authored stages, and the wiring that opens and closes them as the player moves
// between pages, buys parts and fills the selected vape.
class TutorialPage final {
public:
    static constexpr const char* kStagesAsset = "Guidance/Tutorial";

    // `homeCanvas` holds the pages and the navigation bar, whose tabs the stages may light up;
    // `system` switches the pages.
    static void Build(pw::GameObject& homeCanvas, const GameData& data, C_UISystem& system);
    // Marks every authored stage finished, for a start as a player who has been through the tutorial.
    static void FinishTutorial();
};
