#pragma once

#include <memory>

#include "modes/Data_ContestantSimplified.h"
#include "modes/Data_Map.h"

// A duel map: the player's cloud against the contestant's, judged by referees.
class Data_Map_Fight final : public Data_Map {
public:
    Data_Map_Fight() : Data_Map(MapType::Fight) {}

    std::shared_ptr<Data_ContestantSimplified> contestant;

    void Read(const pw::ContentReader& reader) override;
};
