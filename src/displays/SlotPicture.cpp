/*
 * Chooses between an item's icon and the slot's empty picture, then shows or hides the image by
 * whether that choice is set.
 */
#include "displays/SlotPicture.h"

#include "core/Item.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/Image.h"

void SlotPicture::Show(const pw::Ref<pw::Image>& display, const Item* item, const pw::SpriteRef& noItemSprite) {
    pw::Image* image = display.Get();
    if (!image) return;
    const bool hasItem = item && item->type != ItemType::not_specified;
    const pw::SpriteRef& picture = hasItem ? item->icon : noItemSprite;
    image->sprite = picture;
    image->gameObject().SetActive(picture.IsSet());
}
