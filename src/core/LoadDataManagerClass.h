#pragma once

#include <memory>

#include "platform/runtime/Component.h"

class Data_MapDataManager;
class Data_Collectibles;
class Data_PlayerInfo;

// Warms up the map catalogue, the collectibles and the player's money when its screen starts.
class LoadDataManagerClass final : public pw::ComponentOf<LoadDataManagerClass> {
public:
    std::shared_ptr<Data_MapDataManager> otherData;
    std::shared_ptr<Data_Collectibles> collectiblesData;
    std::shared_ptr<Data_PlayerInfo> playerData;

    void Awake() override;
};
