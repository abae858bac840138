/*
 * Draws the item held by one vape slot in three parts: picture, badge and fill bar. Assign stores
 * the item and calls Refresh, which passes the same item to each part. The open flag is separate:
 * SetSlotOpen drives the unused mark, and Refresh leaves it alone.
 */
#include "displays/Slot_VapeItemSlot.h"

#include <utility>

#include "core/Item_Battery.h"
#include "core/Item_Coil.h"
#include "core/Item_Liquid.h"
#include "core/Item_Tank.h"
#include "displays/SlotPicture.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"

void Slot_VapeItemSlot::Assign(std::shared_ptr<Item> value) {
    _item = std::move(value);
    Refresh();
}

void Slot_VapeItemSlot::Refresh() {
    SlotPicture::Show(itemDisplay, _item.get(), noItemSprite);
    SetBadgeImage(_item.get());
    SetSlider(_item.get());
}

void Slot_VapeItemSlot::SetBadgeImage(const Item* item) {
    pw::Image* badge = badgeDisplay.Get();
    if (!badge) return;
    const auto* coil = item && item->type == ItemType::coil ? dynamic_cast<const Item_Coil*>(item) : nullptr;
    // Needs a coil that has cotton and a badge sprite; a null item or another kind ends here as
    // false and hides the badge.
    const bool shown = coil && coil->hasCotton && coil->image_cottonBadge.IsSet();
    if (shown) badge->sprite = coil->image_cottonBadge;
    badge->gameObject().SetActive(shown);
}

void Slot_VapeItemSlot::SetSlider(const Item* item) {
    pw::Slider* bar = slider.Get();
    if (!bar) return;
    float maximum = 0.0f;
    float value = 0.0f;
    bool shown = true;
    // A dynamic_cast of a null item gives null, so an empty slot falls through to the last branch
    // and hides the bar. A battery with charge 3 of 10 gives maximum 10 and value 3.
    if (const auto* liquid = dynamic_cast<const Item_Liquid*>(item)) {
        maximum = liquid->maxAmount;
        value = liquid->amount;
    } else if (const auto* battery = dynamic_cast<const Item_Battery*>(item)) {
        maximum = static_cast<float>(battery->maxCharge);
        value = static_cast<float>(battery->charge);
    } else if (const auto* tank = dynamic_cast<const Item_Tank*>(item)) {
        maximum = tank->maxLiquidAmount;
        value = tank->liquidAmount;
    } else {
        shown = false;
    }
    if (shown) {
        bar->SetMaxValue(maximum);
        bar->SetValue(value);
    }
    bar->gameObject().SetActive(shown);
}

void Slot_VapeItemSlot::SetSlotOpen(bool open) {
    slotOpen = open;
    if (pw::GameObject* mark = unusedMark.Get()) mark->SetActive(!open);
}

void Slot_VapeItemSlot::RemapReferences(const pw::CloneMap& map) {
    map.Remap(itemDisplay);
    map.Remap(badgeDisplay);
    map.Remap(slider);
    map.Remap(unusedMark);
}
