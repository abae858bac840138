#include "workshop/ItemSlotUI.h"

#include "core/Item.h"
#include "core/Item_Battery.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

void ItemSlotUI::SetItem(std::shared_ptr<Item> item) {
    _item = std::move(item);
    Refresh();
}

void ItemSlotUI::Refresh() {
    if (pw::Text* charge = text_charge.Get()) {
        charge->text = Item_Battery::ChargeLabel(_item.get());
        charge->gameObject().SetActive(!charge->text.empty());
    }
    pw::Image* icon = image.Get();
    pw::GameObject* indicator = inserted_indicator.Get();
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
}
