#pragma once

#include <memory>

#include "platform/runtime/Component.h"

class Data_PlayerInfo;

namespace pw {
class DataAsset;
}

// Warms up the map catalogue, the collectibles and the player's money when its screen starts. The
// catalogues are held as data assets, since they belong to subsystems above the core.
class LoadDataManagerClass final : public pw::ComponentOf<LoadDataManagerClass> {
public:
    std::shared_ptr<pw::DataAsset> otherData;
    std::shared_ptr<pw::DataAsset> collectiblesData;
    std::shared_ptr<Data_PlayerInfo> playerData;

    void Awake() override;
};
