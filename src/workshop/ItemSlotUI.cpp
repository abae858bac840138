/*
 * Fills one item button from _item, or gives it its empty look when there is none. SetItem stores
 * the item and calls Refresh, which copies the item's present state into the widgets, so a change
 * made to the item itself shows only after another Refresh. A widget reference that is not set is
 * skipped.
 */
#include "workshop/ItemSlotUI.h"

#include "core/Item.h"
#include "core/Item_Battery.h"
#include "core/Item_Cotton.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {

// A cotton pack with an ammount of 3 gives "3 left". Anything else, no item included, goes to
// ChargeLabel, and an empty result hides the label.
std::string CountLabel(const Item* item) {
    if (const auto* cotton = item && item->type == ItemType::cotton ? dynamic_cast<const Item_Cotton*>(item) : nullptr) {
        return std::to_string(cotton->ammount) + " left";
    }
    return Item_Battery::ChargeLabel(item);
}

} // namespace

void ItemSlotUI::SetItem(std::shared_ptr<Item> item) {
    _item = std::move(item);
    Refresh();
}

void ItemSlotUI::Refresh() {
    if (pw::Text* charge = text_charge.Get()) {
        charge->text = CountLabel(_item.get());
        charge->gameObject().SetActive(!charge->text.empty());
    }
    if (pw::Text* name = text_name.Get()) name->text = _item ? _item->name : std::string();
    pw::Image* icon = image.Get();
    pw::GameObject* indicator = inserted_indicator.Get();
    // An item of not_specified kind gets the empty look too, though its name is still shown.
    if (_item && _item->type != ItemType::not_specified) {
        if (indicator) indicator->SetActive(_item->inserted);
        if (icon) {
            icon->sprite = _item->icon;
            icon->SetEnabled(_item->icon.IsSet());
        }
        return;
    }
    if (indicator) indicator->SetActive(false);
    if (icon) {
        icon->sprite = defaultSprite;
        icon->SetEnabled(defaultSprite.IsSet());
    }
}

void ItemSlotUI::RemapReferences(const pw::CloneMap& map) {
    map.Remap(button);
    map.Remap(image);
    map.Remap(image_background);
    map.Remap(inserted_indicator);
    map.Remap(text_charge);
    map.Remap(text_name);
}
