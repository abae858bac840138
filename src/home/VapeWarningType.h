#pragma once

#include <cstdint>

// Why a vape cannot be vaped or charged. The numbers are also the help types the warnings open.
enum class VapeWarningType : std::int32_t {
    missing_mod = 0,
    missing_tank = 1,
    missing_battery = 2,
    missing_coil = 3,
    missing_cotton = 4,
    missing_coilhead = 5,
    missing_charge = 6,
    currentlyCharging = 7,
};
