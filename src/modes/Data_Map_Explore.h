#pragma once

#include <string>

#include "modes/Curve.h"
#include "modes/Data_Map.h"

// A map whose world the cloud drifts over; the player taps its objects for collectibles.
class Data_Map_Explore final : public Data_Map {
public:
    Data_Map_Explore() : Data_Map(MapType::Explore) {}

    // Content path of the world template created when the map's screen opens.
    std::string template_world;
    // Furthest distance reached, in metres; saved.
    float highscore = 0.0f;
    float coinPer1Meter = 0.0f;
    float xpPer1Meter = 0.0f;
    // XP paid for the distance reached.
    Curve xpCurve;

    void Read(const pw::ContentReader& reader) override;
};
