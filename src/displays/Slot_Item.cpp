/*
 * Shows one item as an icon with an inserted mark and a charge label. Assign stores the item and
 * calls Refresh, which redraws from the stored pointer, so a change made to the item itself needs
 * another Refresh.
 */
#include "displays/Slot_Item.h"

#include <utility>

#include "core/Item_Battery.h"
#include "displays/SlotPicture.h"
#include "platform/runtime/Debug.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

void Slot_Item::Assign(std::shared_ptr<Item> value) {
    _item = std::move(value);
    Refresh();
}

void Slot_Item::Refresh() {
    // Both pointers share one item, so no item data is duplicated.
    SerializableItem = _item;
    const bool hasItem = _item && _item->type != ItemType::not_specified;
    if (hasItem) {
        if (pw::Image* mark = insertedIcon.Get()) mark->gameObject().SetActive(_item->inserted);
    }
    SlotPicture::Show(itemDisplay, _item.get(), noItemSprite);
    if (pw::Text* charge = text_charge.Get()) {
        charge->text = Item_Battery::ChargeLabel(_item.get());
        // The label's own text decides: an empty string hides it.
        charge->gameObject().SetActive(!charge->text.empty());
    }
}

void Slot_Item::Click() {
    if (pw::Button* b = button.Get()) b->SetHighlighted(true);
    pw::Debug::Log("click");
}

void Slot_Item::Highlight(bool on) {
    pw::Image* back = background.Get();
    pw::Button* b = button.Get();
    if (!back || !b) return;
    // The tint comes from the button's colours, so both references are needed.
    back->color = on ? b->colors.highlighted : b->colors.normal;
}

void Slot_Item::RemapReferences(const pw::CloneMap& map) {
    map.Remap(selectedSlot);
    map.Remap(background);
    map.Remap(itemDisplay);
    map.Remap(insertedIcon);
    map.Remap(button);
    map.Remap(text_charge);
}
