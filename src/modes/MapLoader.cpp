/*
 * Puts the selected exploration map's world into the scene on Awake, then switches off the
 * camera's intro animator and sets the background colour.
 */
#include "modes/MapLoader.h"

#include "modes/Data_MapDataManager.h"
#include "modes/Data_Map_Explore.h"
#include "modes/ObjectTemplates.h"
#include "platform/gfx/Camera.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/Animator.h"

void MapLoader::Awake() { SpawnMap(); }

void MapLoader::SpawnMap() {
    if (!data_mapManager || !data_mapManager->selectedMap) return;
    // The cast gives null for a duel or race map, and the scene and camera are then left
    // untouched.
    const auto* map = dynamic_cast<const Data_Map_Explore*>(data_mapManager->selectedMap.get());
    if (!map) return;
    pw::GameObject* place = mapPlace.Get();
    // A missing template or place skips only the world; the camera steps below still run.
    if (pw::GameObject* world = ObjectTemplates::Find(map->template_world); world && place) {
        pw::GameObject::Instantiate(*world, &place->transform()).SetActive(true);
    }
    pw::Camera* cam = worldCam.Get();
    if (!cam) return;
    // The camera's intro move belongs to the home screen's look; on a map the world decides the view.
    if (pw::Transform* parent = cam->transform().parent()) {
        if (auto* intro = parent->gameObject().GetComponent<pw::Animator>()) intro->SetEnabled(false);
    }
    cam->backgroundColor = map->color_camBackground;
}

void MapLoader::RemapReferences(const pw::CloneMap& map) {
    map.Remap(mapPlace);
    map.Remap(worldCam);
}
