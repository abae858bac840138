/*
 * Stores a shared vape and has its picture draw it on Refresh, which does nothing while the vape
 * or the picture is missing.
 */
#include "displays/Slot_Vape.h"

#include <utility>

#include "core/Data_InventoryManager.h"
#include "home/Manager_VapeVisual.h"

void Slot_Vape::Assign(std::shared_ptr<Data_Vape> value) {
    _vape = std::move(value);
    Refresh();
}

void Slot_Vape::Refresh() {
    Manager_VapeVisual* picture = vapeDisplay.Get();
    if (picture && _vape) picture->RepresentVape(*_vape);
}

void Slot_Vape::RemapReferences(const pw::CloneMap& map) { map.Remap(vapeDisplay); }
