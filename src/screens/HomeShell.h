#pragma once

#include "screens/GameData.h"

class BasicSceneManager;

// The frame of the home screen: money bar, pages switched by the bottom navigation, the settings
// page, and the help, warning and pop-up views above them.
class HomeShell final {
public:
    static constexpr float kTopBarHeight = 104.0f;
    static constexpr float kNavBarHeight = 116.0f;
    static constexpr float kEdge = 14.0f;

    static void Build(const GameData& data, BasicSceneManager& sceneManager);
};
