#pragma once

#include <functional>

#include "screens/GameData.h"

class C_UICanvas;
class C_UIWindow;
class InventoryManager;
class MainScene_Manager_Other;
class UIView_HelpMe;
class UIView_MainVapeSpecs;
class UIView_StartScreen;
class VapeScroll;

namespace pw {
class Button;
class Transform;
}

// The home page's content: the vape carousel on top, the slot bar of the selected vape, its status
// with the warnings row, and the start panel; plus the item list window a tapped slot opens.
class GaragePage final {
public:
    struct Built {
        InventoryManager* inventory = nullptr;
        VapeScroll* carousel = nullptr;
        UIView_MainVapeSpecs* status = nullptr;
        UIView_StartScreen* start = nullptr;
        MainScene_Manager_Other* gate = nullptr;
        pw::Button* startButton = nullptr;
        // The "Inventory_Items" window; the screen's C_UISystem must know it.
        C_UIWindow* itemsWindow = nullptr;
        // Draws the carousel, slot bar, status and start button for the selected vape; call it when
        // the home page opens.
        std::function<void()> redraw;
    };

    // `homePage` receives the content; the item list window goes under `pages`, shown through
    // `pagesCanvas`. `help` is the help window's content.
    static Built Build(pw::Transform& homePage, pw::Transform& pages, C_UICanvas& pagesCanvas, const GameData& data, UIView_HelpMe* help);
};
