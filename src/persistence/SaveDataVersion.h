#pragma once

#include <cstdint>

// The record version a save holds. Only v1 and v2 have record classes; v3 and v4 exist as values
// only. The spelling of `unasigned` is part of the save format's history and stays.
enum class SaveDataVersion : std::int32_t {
    unasigned = 0,
    v1 = 1,
    v2 = 2,
    v3 = 3,
    v4 = 4,
};
