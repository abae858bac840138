#pragma once

#include <cstdint>

// The stages of a vaping turn, in the order the turn runs through them.
enum class VapeState : std::int32_t {
    NotVaping = 0,
    Liquid = 1,
    Inhale = 2,
    Direction = 3,
    Exhale = 4,
    KeepUpSpeed = 5,
};
