#pragma once

#include <memory>

#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

class Data_MapDataManager;

namespace pw {
class Camera;
class GameObject;
}

// Creates the world of the selected exploration map when its screen opens and gives the world camera
// the map's sky.
class MapLoader final : public pw::ComponentOf<MapLoader> {
public:
    std::shared_ptr<Data_MapDataManager> data_mapManager;
    // The world is created under this object's transform.
    pw::Ref<pw::GameObject> mapPlace;
    pw::Ref<pw::Camera> worldCam;

    void Awake() override;

    // Only for an exploration map; a map without a world gets the camera settings alone.
    void SpawnMap();

    void RemapReferences(const pw::CloneMap& map) override;
};
