#pragma once

#include <optional>
#include <string>
#include <vector>

// The arrays are always written null; they are kept so that older and foreign saves round-trip.
class Data_Map;

class Saveable_MapInfo_v1 final {
public:
    // Null gives an empty record.
    static Saveable_MapInfo_v1 From(const Data_Map* original);

    Data_Map& TransferToOriginal(Data_Map& original) const;

    std::optional<std::string> key;
    bool boolean_1 = false;
    float floatVariable_1 = 0.0f;
    std::optional<std::vector<float>> floatArray_1;
    std::optional<std::vector<float>> floatArray_2;

    bool operator==(const Saveable_MapInfo_v1&) const = default;
};
