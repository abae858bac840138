#pragma once

#include <cstdint>
#include <memory>

#include "modes/Data_ContestantSimplified.h"
#include "modes/Data_Map.h"

// A race map: the cloud must cross the finish line at `distance` against the clock.
class Data_Map_Race final : public Data_Map {
public:
    Data_Map_Race() : Data_Map(MapType::Race) {}

    std::shared_ptr<Data_ContestantSimplified> contestant;
    // Finish line position along x, in world units.
    std::int32_t distance = 0;
    // Best time in seconds, 0 = none yet; saved.
    float highscore = 0.0f;
    float timeForBestReward = 0.0f;
    // Coins for finishing in exactly timeForBestReward; faster pays proportionally more.
    float coinForBestTime = 0.0f;
    // XP per unit of distance.
    std::int32_t xpForBestTime = 0;

    void Read(const pw::ContentReader& reader) override;
};
