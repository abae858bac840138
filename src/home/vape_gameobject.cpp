/*
 * Draws a vape by looking up each record's slotKey among the vape's item slots and giving the
 * found item's icon to that record's renderer. The selected vape is found through the inventory
 * and then takes the same path. Nothing redraws by itself, so callers must ask again after a
 * change.
 */
#include "home/vape_gameobject.h"

#include "core/Data_InventoryManager.h"
#include "home/SelectedVape.h"
#include "platform/gfx/SpriteRenderer.h"
#include "platform/runtime/GameObject.h"

void vape_gameobject::RepresentVape(const Data_Vape& vape_data) {
    for (std::size_t i = 0; i < Slots.size(); ++i) {
        SlotInfo& record = Slots[i];
        if (!record.displayable) continue;
        pw::SpriteRenderer* renderer = record.Image.Get();
        if (!renderer) continue;
        const Data_Vape::ItemSlot* slot = vape_data.ItemSlots.Find(record.slotKey);
        const Item* item = slot ? slot->item.get() : nullptr;
        // An index of -1 or an unspecified type counts as an empty slot. The first two records are
        // then blanked, while later ones keep the sprite they had.
        if (item && item->index != -1 && item->type != ItemType::not_specified) renderer->sprite = item->icon;
        else if (i < 2) renderer->sprite = {};
    }
}

void vape_gameobject::RepresentSelectedVape() {
    if (!itemData) return;
    if (const Data_Vape* vape = SelectedVape(*itemData)) RepresentVape(*vape);
}

void vape_gameobject::RemapReferences(const pw::CloneMap& map) {
    for (SlotInfo& record : Slots) {
        map.Remap(record.Image);
        for (auto& other : record.OtherObjects) map.Remap(other);
    }
}
