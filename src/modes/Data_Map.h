#pragma once

#include <cstdint>
#include <string>

#include "platform/runtime/DataAsset.h"
#include "platform/runtime/MathTypes.h"
#include "platform/runtime/SpriteRef.h"

// A place where the player vapes. Each kind of map sets its own type; the type decides which screen
// logic reads it and what of it is saved.
class Data_Map : public pw::DataAsset {
public:
    enum class MapType : std::int32_t { Null = 0, Explore = 1, Fight = 2, Race = 3 };

    // A map of no kind (MapType::Null); the save keeps only its key.
    Data_Map() = default;

    std::string key;
    std::string mapTitle;
    MapType mapType = MapType::Null;
    bool unlocked = false;
    // Level shown on the slot of a locked map; 0 = none.
    std::int32_t lvlUnlock = 0;
    // Build index of the screen that plays the map.
    std::int32_t sceneID = 0;
    pw::SpriteRef mapIcon;
    pw::Color color_camBackground;

    void Read(const pw::ContentReader& reader) override;

protected:
    explicit Data_Map(MapType type) : mapType(type) {}
};
