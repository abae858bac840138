#pragma once

#include <vector>

#include "platform/runtime/Ref.h"
#include "screens/GameData.h"

namespace pw {
class Button;
class Transform;
}
class C_UIWindow;
class RepUI;
class SkillSlot;
class UI_SkillManager;
class UIView_Skills;
class Window_LevelUp;

// The skill page of the home screen: experience and boost, unspent points, one card per skill with
// its level-up button, and the level-up window on top of them.
struct SkillsPage {
    pw::Ref<UIView_Skills> view;
    pw::Ref<UI_SkillManager> manager;
    pw::Ref<Window_LevelUp> levelUpWindow;
    // In skill order: speed, dispersion, capacity, coilTwisting.
    std::vector<pw::Ref<SkillSlot>> slots;
    std::vector<pw::Ref<pw::Button>> levelUpButtons;

    // Builds the page inside `parent` (the page's body). `levelDisplay` is the screen's level badge,
    // refreshed with the page; `pageWindow`, when given, refreshes the page and opens a pending
    // level-up window each time it opens.
    static SkillsPage Build(pw::Transform& parent, const GameData& data, RepUI* levelDisplay, C_UIWindow* pageWindow);
    // What opening the page does: every display refreshed, then the deferred level-up window.
    void Opened() const;
    void Refresh() const;
};
