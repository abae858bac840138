/*
 * Colours the tabs afresh in each LateUpdate from the state of their pages, so nothing has to
 * signal a change.
 */
#include "screens/ShopTabStrip.h"

#include "platform/runtime/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/Theme.h"

void ShopTabStrip::LateUpdate() {
    for (const Tab& tab : tabs) {
        // A tab left at not_specified needs only its page active; item tabs share one page, so
        // their kind must match too.
        const bool onShow = tab.page && tab.page->activeSelf() && (tab.kind == ItemType::not_specified || tab.kind == shownKind);
        if (tab.background) tab.background->color = onShow ? pw::Theme::Accent : pw::Theme::PanelRaised;
        if (tab.label) tab.label->color = onShow ? pw::Theme::TextOnAccent : pw::Theme::Text;
    }
}

void ShopTabStrip::RemapReferences(const pw::CloneMap& map) {
    for (Tab& tab : tabs) {
        map.Remap(tab.background);
        map.Remap(tab.label);
        map.Remap(tab.page);
    }
}
