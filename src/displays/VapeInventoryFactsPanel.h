/*
 * Declares a facts panel that adds action buttons and a view to the base panel. The base's virtual
 * methods are overridden, so calls made through the base type also handle the buttons.
 */
#pragma once

#include <memory>

#include "displays/ItemFactsPanel.h"

class Data_InventoryManager;

namespace pw {
class Button;
class UIView;
}

// The vape inventory's panel: the facts of the selected item and the actions that fit it.
class VapeInventoryFactsPanel final : public pw::ComponentOf<VapeInventoryFactsPanel, ItemFactsPanel> {
public:
    pw::Ref<pw::UIView> SpecView;
    // Gives the selected vape; while it is null, no vape counts as charging.
    std::shared_ptr<Data_InventoryManager> itemData;
    pw::Ref<pw::Button> Equip;
    pw::Ref<pw::Button> Unequip;
    pw::Ref<pw::Button> Unequip_FromCharger;
    pw::Ref<pw::Button> Delete;
    pw::Ref<pw::Button> TwistCoil;
    pw::Ref<pw::Button> AddCotton;

    void ShowPartSpecs(const std::shared_ptr<Item>& item) override;
    void DisableAllSpecs() override;
    void ShowButtons(const std::shared_ptr<Item>& item) override;
    void DisableAllButtons() override;

    void RemapReferences(const pw::CloneMap& map) override;

private:
    bool SelectedVapeCharging() const;
};
