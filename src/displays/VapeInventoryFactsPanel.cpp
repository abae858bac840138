/*
 * Shows an item's facts together with the buttons that fit its kind and state. ShowPartSpecs
 * activates the object, fills the facts through the base class, adds the buttons and then opens
 * the view if it is hidden. Clearing takes both the facts and the buttons away.
 */
#include "displays/VapeInventoryFactsPanel.h"

#include "core/Data_InventoryManager.h"
#include "core/Item_Coil.h"
#include "platform/runtime/Debug.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/UIView.h"

namespace {

void SetShown(const pw::Ref<pw::Button>& button, bool shown) {
    if (pw::Button* b = button.Get()) b->gameObject().SetActive(shown);
}

} // namespace

void VapeInventoryFactsPanel::ShowPartSpecs(const std::shared_ptr<Item>& item) {
    gameObject().SetActive(true);
    // The qualified call runs the base version; an unqualified one would call this override again.
    ItemFactsPanel::ShowPartSpecs(item);
    ShowButtons(item);
    pw::UIView* view = SpecView.Get();
    if (view && !view->IsVisible()) view->Show();
    pw::Debug::Log("Show part specs");
}

void VapeInventoryFactsPanel::DisableAllSpecs() {
    ItemFactsPanel::DisableAllSpecs();
    DisableAllButtons();
    pw::Debug::Log("Hide part specs");
}

bool VapeInventoryFactsPanel::SelectedVapeCharging() const {
    if (!itemData) return false;
    const int at = itemData->selected_VapeIndex;
    // With three vapes, indexes 0 to 2 pass, while -1 and 3 count as not charging.
    if (at < 0 || static_cast<std::size_t>(at) >= itemData->player_vapes.size()) return false;
    const auto& vape = itemData->player_vapes[at];
    return vape && vape->charging;
}

// Turns on what fits and mostly leaves the rest alone, so the buttons of an earlier item must be
// hidden beforehand.
void VapeInventoryFactsPanel::ShowButtons(const std::shared_ptr<Item>& item) {
    if (!item) {
        // An empty coil slot offers to twist a coil.
        SetShown(TwistCoil, true);
        return;
    }
    if (item->type == ItemType::coil) {
        // A coil outside a vape gets no button from here. An inserted one gets Delete, plus
        // AddCotton while it has no cotton.
        if (!item->inserted) return;
        SetShown(Delete, true);
        const auto* coil = dynamic_cast<const Item_Coil*>(item.get());
        if (coil && !coil->hasCotton) SetShown(AddCotton, true);
        return;
    }
    if (item->inserted) {
        // A battery cannot leave a vape on the charger.
        SetShown(Unequip, !(item->type == ItemType::battery && SelectedVapeCharging()));
        return;
    }
    SetShown(Equip, true);
}

void VapeInventoryFactsPanel::DisableAllButtons() {
    for (const pw::Ref<pw::Button>* button : {&Equip, &Unequip, &Delete, &TwistCoil, &AddCotton}) SetShown(*button, false);
}

void VapeInventoryFactsPanel::RemapReferences(const pw::CloneMap& map) {
    ItemFactsPanel::RemapReferences(map);
    map.Remap(SpecView);
    map.Remap(Equip);
    map.Remap(Unequip);
    map.Remap(Unequip_FromCharger);
    map.Remap(Delete);
    map.Remap(TwistCoil);
    map.Remap(AddCotton);
}
