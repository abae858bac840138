#pragma once

#include <memory>

#include "core/Item.h"
#include "displays/ISlot.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

namespace pw {
class Button;
class GameObject;
class Image;
class Text;
}
class Data_SkillManager;
class ItemFactsPanel;

// One entry of the shop: the item's picture, name and facts, its discount badge with the price it is
// sold for beside the struck-out full price, and a lock while the player's level is below the item's.
class Slot_ShopItem final : public pw::ComponentOf<Slot_ShopItem>, public ISlot<Item> {
public:
    std::shared_ptr<Item> _item;
    // Without it no lock is applied (the purchase dialog's entry).
    std::shared_ptr<Data_SkillManager> skillData;
    pw::Ref<pw::Text> text_Title;
    pw::Ref<pw::Image> itemDisplay;
    pw::Ref<pw::Button> button;
    pw::Ref<ItemFactsPanel> Specs;
    pw::Ref<pw::GameObject> Discount_Obj;
    pw::Ref<pw::Text> text_Discount;
    // The full price, struck out, while a discount applies; the panel's price then reads the
    // discounted one.
    pw::Ref<pw::Text> text_FullPrice;
    pw::Ref<pw::GameObject> Lock;
    pw::Ref<pw::Text> LockTxt;

    const std::shared_ptr<Item>& GetItem() const { return _item; }
    void SetItem(std::shared_ptr<Item> item) { Assign(std::move(item)); }

    void Refresh() override;
    void Assign(std::shared_ptr<Item> value) override;
    std::shared_ptr<Item> GetValue() const override { return _item; }
    void Click() override;

    void RemapReferences(const pw::CloneMap& map) override;
};
