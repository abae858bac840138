/*
 * Two independent updates of the start panel: one derives the button's state and label from the
 * selected vape, the other writes the selected map's highscore. Neither calls the other or watches
 * for changes, so each must be run again after the data it reads has changed.
 */
#include "home/UIView_StartScreen.h"

#include <string>

#include "core/Data_InventoryManager.h"
#include "home/SelectedVape.h"
#include "modes/Data_MapDataManager.h"
#include "modes/Data_Map_Explore.h"
#include "modes/Data_Map_Race.h"
#include "platform/runtime/NumberFormat.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

void UIView_StartScreen::CheckVapeWorkingState() {
    Data_Vape* vape = itemData ? SelectedVape(*itemData) : nullptr;
    // Starts from the worst case, so no inventory, no selected vape and a vape that does not work
    // all end as a disabled button with "(Missing Parts)". Charge matters only for a working vape:
    // 0 gives "(Need To Charge)", anything above it "Start".
    bool ready = false;
    std::string label = "(Missing Parts)";
    if (vape && vape->GetWorkingStatus()) {
        ready = vape->GetChargeAmount() > 0;
        label = ready ? "Start" : "(Need To Charge)";
    }
    if (pw::Button* button = button_start.Get()) button->interactable = ready;
    if (pw::Text* text = text_startButton.Get()) text->text = label;
}

void UIView_StartScreen::Refresh() {
    pw::Text* label = Highscore.Get();
    // Without a map to read, the old text stays; it also stays for a Null map and for one whose
    // class does not match its mapType.
    if (!label || !mapManager || !mapManager->selectedMap) return;
    const Data_Map& map = *mapManager->selectedMap;
    switch (map.mapType) {
    case Data_Map::MapType::Race:
        if (const auto* race = dynamic_cast<const Data_Map_Race*>(&map)) label->text = pw::NumberFormat::Default(race->highscore) + " s";
        break;
    case Data_Map::MapType::Fight: label->text = std::string("-"); break;
    case Data_Map::MapType::Explore:
        if (const auto* explore = dynamic_cast<const Data_Map_Explore*>(&map))
            label->text = pw::NumberFormat::Default(explore->highscore) + " m";
        break;
    case Data_Map::MapType::Null: break;
    }
}

void UIView_StartScreen::RemapReferences(const pw::CloneMap& map) {
    map.Remap(button_start);
    map.Remap(text_startButton);
    map.Remap(Highscore);
}
