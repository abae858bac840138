#pragma once

#include <array>
#include <string_view>

// The views of the workshop, as the workshop's buttons and state groups name them.
enum class UIState_Workshop {
    nothing = 0,
    chooseMinigame = 1,
    inventory_wires = 2,
    inventory_cotton = 3,
    minigame_coil = 4,
    minigame_cotton = 5,
    minigame_completed_coil = 6,
    inventory_coils = 7,
    // The parts' own coils, for a coil wicked outside any vape; then the cotton for it.
    inventory_spareCoils = 8,
};

inline constexpr std::array<std::string_view, 9> kUIStateWorkshopNames = {
    "nothing", "chooseMinigame", "inventory_wires", "inventory_cotton",
    "minigame_coil", "minigame_cotton", "minigame_completed_coil", "inventory_coils", "inventory_spareCoils"};
