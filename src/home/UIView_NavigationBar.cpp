/*
 * Turns the bar's buttons back on in one pass, skipping references that resolve to nothing and
 * buttons that are already on.
 */
#include "home/UIView_NavigationBar.h"

#include "platform/ui/Button.h"

void UIView_NavigationBar::Refresh_Buttons() {
    for (auto& ref : navButtons) {
        if (pw::Button* button = ref.Get(); button && !button->interactable) button->interactable = true;
    }
}

void UIView_NavigationBar::RemapReferences(const pw::CloneMap& map) {
    for (auto& ref : navButtons) map.Remap(ref);
}
