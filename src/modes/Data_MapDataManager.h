#pragma once

#include <memory>
#include <vector>

#include "modes/Data_Map.h"
#include "platform/runtime/DataAsset.h"

// Every map of the game and the one the player chose; read by every mode.
class Data_MapDataManager final : public pw::DataAsset {
public:
    bool warmedup = false;
    // In the order the resource folder "Maps" yields them.
    std::vector<std::shared_ptr<Data_Map>> allMaps;
    std::shared_ptr<Data_Map> selectedMap;

    void OnAfterDeserialize() override;
    void OnEnable() override;

    void Warmup() override;
    void LoadResources_AllMaps();
    void SetSelectedMap(std::shared_ptr<Data_Map> map);
};
