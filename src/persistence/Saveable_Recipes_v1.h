#pragma once

#include <optional>
#include <string>

class Saveable_Recipes_v1 final {
public:
    std::optional<std::string> key;

    bool operator==(const Saveable_Recipes_v1&) const = default;
};
