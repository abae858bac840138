/*
 * Shows one map in a list entry and starts it on selection. Start, DisplaAsigned and Asign all end
 * in Display, which derives the whole look from the map's unlocked flag and darken. Nothing here
 * watches the map, so a later unlock shows only after another Display.
 */
#include "modes/Slot_MapView.h"

#include <string>

#include "modes/Data_Map.h"
#include "modes/Data_MapDataManager.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

void Slot_MapView::Start() { Display(asigned_map); }

void Slot_MapView::DisplaAsigned() { Display(asigned_map); }

void Slot_MapView::Asign(std::shared_ptr<Data_Map> map) {
    asigned_map = std::move(map);
    Display(asigned_map);
}

void Slot_MapView::Display(const std::shared_ptr<Data_Map>& map) {
    if (!map) return;
    // Only the icon colour and the title depend on darken; the badge and the button follow
    // unlocked alone.
    const bool shownDark = darken && !map->unlocked;
    if (pw::Image* icon = image.Get()) {
        icon->sprite = map->mapIcon;
        icon->color = shownDark ? pw::Color{0, 0, 0, 1} : pw::Color{1, 1, 1, 1};
    }
    // The "locked" object carries the parts of a playable map (its start badge), so it shows exactly
    // when the map is unlocked.
    if (pw::GameObject* lockObject = locked.Get()) lockObject->SetActive(map->unlocked);
    if (pw::Button* start = button.Get()) start->interactable = map->unlocked;
    if (pw::Text* title = titleTxt.Get()) {
        if (!shownDark) title->text = map->mapTitle;
        else if (map->lvlUnlock != 0) title->text = "LVL " + std::to_string(map->lvlUnlock);
        else title->text = "LOCKED";
    }
}

void Slot_MapView::Select() {
    if (!asigned_map) return;
    // Stored before the load, because the mode's own code reads the map from the manager's
    // selectedMap.
    if (data_maps) data_maps->SetSelectedMap(asigned_map);
    pw::SceneManager::LoadScene(asigned_map->sceneID);
}

void Slot_MapView::RemapReferences(const pw::CloneMap& map) {
    map.Remap(titleTxt);
    map.Remap(image);
    map.Remap(locked);
    map.Remap(button);
}
