/*
 * Draws one shop entry from its item. Assign stores the item and calls Refresh, which works out
 * picture, facts, lock, badge and prices afresh from the item and the player's level. Nothing here
 * watches for changes, so Refresh has to be called again after the level or the item's fields
 * change.
 */
#include "economy/Slot_ShopItem.h"

#include <string>

#include "displays/ItemFactsPanel.h"
#include "economy/ShopPrice.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progression/Data_SkillManager.h"

namespace {

constexpr pw::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr pw::Color kBlack{0.0f, 0.0f, 0.0f, 1.0f};

// Built piece by piece: GCC 12 warns falsely (-Wrestrict) on "-" + std::to_string(n).
std::string DiscountText(int percent) {
    std::string text = std::to_string(percent);
    text.insert(0, 1, '-');
    text += "% available";
    return text;
}

void SetActive(const pw::Ref<pw::GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

} // namespace

void Slot_ShopItem::Assign(std::shared_ptr<Item> value) {
    _item = std::move(value);
    Refresh();
}

void Slot_ShopItem::Refresh() {
    if (!_item || _item->type == ItemType::not_specified) {
        if (itemDisplay) itemDisplay->gameObject().SetActive(false);
        return;
    }
    if (_item->icon.IsSet()) {
        if (itemDisplay) {
            itemDisplay->sprite = _item->icon;
            itemDisplay->gameObject().SetActive(true);
        }
        if (text_Title) {
            text_Title->text = _item->name;
            text_Title->gameObject().SetActive(true);
        }
        // Must come before the price is written further down, because that line replaces the
        // catalogue price this call shows.
        if (Specs) Specs->ShowPartSpecs(_item);
        if (skillData) {
            // The unlock level itself is enough: with lvlUnlock 5, level 5 is open and level 4 is
            // locked, which disables the button and tints the picture black.
            const bool locked = skillData->player_Level < _item->lvlUnlock;
            if (button) button->interactable = !locked;
            SetActive(Lock, locked);
            if (locked && LockTxt) LockTxt->text = "LVL " + std::to_string(_item->lvlUnlock);
            if (itemDisplay) itemDisplay->color = locked ? kBlack : kWhite;
        }
    } else if (itemDisplay) {
        itemDisplay->gameObject().SetActive(false);
    }
    SetActive(Discount_Obj, _item->discount != 0);
    if (_item->discount != 0 && text_Discount) text_Discount->text = DiscountText(_item->discount);
    // The panel shows the catalogue price; the entry shows what the shop will charge.
    const bool discounted = ShopPrice::Discounted(*_item);
    if (pw::Text* price = Specs ? Specs->Text_Price.Get() : nullptr) price->text = std::to_string(ShopPrice::Charged(*_item));
    if (text_FullPrice) {
        // Visibility follows the charged price, not the stored percentage: 4% off 10 charges (960
        // + 50) / 100 = 10, so no full price is shown beside it.
        text_FullPrice->gameObject().SetActive(discounted);
        text_FullPrice->text = std::to_string(ShopPrice::Full(*_item));
    }
}

// Selecting shows the entry as the chosen one; it does not buy.
void Slot_ShopItem::Click() {
    if (button) button->SetHighlighted(true);
}

void Slot_ShopItem::RemapReferences(const pw::CloneMap& map) {
    map.Remap(text_Title);
    map.Remap(itemDisplay);
    map.Remap(button);
    map.Remap(Specs);
    map.Remap(Discount_Obj);
    map.Remap(text_Discount);
    map.Remap(text_FullPrice);
    map.Remap(Lock);
    map.Remap(LockTxt);
}
