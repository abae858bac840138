#pragma once

#include "core/Data_InventoryManager.h"

// The vape at the store's selected position, or null when the position holds none (a selection
// restored from an older save may point past the vapes).
inline Data_Vape* SelectedVape(const Data_InventoryManager& store) {
    const int selected = store.selected_VapeIndex;
    if (selected < 0 || selected >= static_cast<int>(store.player_vapes.size())) return nullptr;
    return store.player_vapes[static_cast<std::size_t>(selected)].get();
}
