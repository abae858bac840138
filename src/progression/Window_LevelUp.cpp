/*
 * Writes the reached level into its label before the base window opens; without a SkillManager the
 * window opens with its text unchanged.
 */
#include "progression/Window_LevelUp.h"

#include <string>

#include "platform/ui/Text.h"
#include "progression/Data_SkillManager.h"

void Window_LevelUp::OpenWindow() {
    if (SkillManager) {
        if (pw::Text* label = Text_Level.Get()) label->text = "Level: " + std::to_string(SkillManager->player_Level);
    }
    C_UIWindow::OpenWindow();
}

void Window_LevelUp::RemapReferences(const pw::CloneMap& map) {
    C_UIWindow::RemapReferences(map);
    map.Remap(Text_Level);
    map.Remap(Text_SkillPointsGained);
}
