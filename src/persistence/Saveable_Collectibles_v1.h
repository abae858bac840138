#pragma once

#include <optional>
#include <string>

class Saveable_Collectibles_v1 final {
public:
    std::optional<std::string> key;

    bool operator==(const Saveable_Collectibles_v1&) const = default;
};
