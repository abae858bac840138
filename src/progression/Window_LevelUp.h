#pragma once

#include <memory>

#include "home/C_UIWindow.h"
#include "platform/runtime/Ref.h"

namespace pw {
class Text;
}
class Data_SkillManager;

// Congratulates the player on the level reached.
class Window_LevelUp final : public pw::ComponentOf<Window_LevelUp, C_UIWindow> {
public:
    std::shared_ptr<Data_SkillManager> SkillManager;
    pw::Ref<pw::Text> Text_Level;
    // Authored text; the window does not write it.
    pw::Ref<pw::Text> Text_SkillPointsGained;

    void OpenWindow() override;

    void RemapReferences(const pw::CloneMap& map) override;
};
