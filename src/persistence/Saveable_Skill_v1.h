#pragma once

#include <cstdint>
#include <optional>
#include <string>

class Saveable_Skill_v1 final {
public:
    std::int32_t level = 0;
    std::optional<std::string> typeString;
    std::int32_t typeIndex = 0;

    bool operator==(const Saveable_Skill_v1&) const = default;
};
