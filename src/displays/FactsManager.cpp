/*
 * Fills a small panel for one selected item and picks the buttons that fit its window type.
 * CheckPartSpecs is the entry point: without a real item it closes the panel, otherwise it clears
 * the old lines through OpenPartSpecs, hands the item to the display slot and then writes a name
 * line for mods and wires. Clearing has to come before filling, because both work on the same
 * SpecsFields. References that resolve to nothing are skipped, so a panel may lack some of these
 * widgets.
 */
#include "displays/FactsManager.h"

#include "core/Item.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "workshop/ItemSlotUI.h"

namespace {

void SetLabel(const pw::Ref<pw::Text>& label, const std::string& text, bool shown) {
    pw::Text* t = label.Get();
    if (!t) return;
    t->text = text;
    t->gameObject().SetActive(shown);
}

void SetShown(const pw::Ref<pw::Button>& button, bool shown) {
    if (pw::Button* b = button.Get()) b->gameObject().SetActive(shown);
}

} // namespace

void FactsManager::SpecGroup::EnterSpec(const std::string& title, const std::string& value) {
    SetLabel(TitleTxt, title, true);
    SetLabel(ValueTxt, value, true);
}

void FactsManager::SpecGroup::Activate() {
    if (pw::Text* t = TitleTxt.Get()) t->gameObject().SetActive(true);
    if (pw::Text* t = ValueTxt.Get()) t->gameObject().SetActive(true);
}

void FactsManager::SpecGroup::Disactivate() {
    SetLabel(TitleTxt, std::string(), false);
    SetLabel(ValueTxt, std::string(), false);
}

void FactsManager::CheckPartSpecs(const std::shared_ptr<Item>& item) {
    if (!item || item->type == ItemType::not_specified) {
        ClosePartSpecs();
        return;
    }
    OpenPartSpecs();
    if (ItemSlotUI* slot = ItemSlot_DisplaySelected.Get()) slot->SetItem(item);
    // Only the first group is used. The empty check matters because front() on an empty vector is
    // undefined.
    if ((item->type == ItemType::mod || item->type == ItemType::wire) && !SpecsFields.empty()) {
        SpecsFields.front().EnterSpec("Name: ", item->name);
    }
    switch (specWindowType) {
    case FactsWindowType::Inventory:
        // Exactly one of the two is meant to show: inserted true gives Remove, false gives Insert.
        SetShown(Button_Remove, item->inserted);
        SetShown(Button_Insert, !item->inserted);
        return;
    case FactsWindowType::Workshop:
    case FactsWindowType::Backpack:
        SetShown(Button_Special, true);
        return;
    }
}

void FactsManager::DisableAllSpecs() {
    for (SpecGroup& group : SpecsFields) group.Disactivate();
}

void FactsManager::OpenPartSpecs() {
    DisableAllSpecs();
    Events_open.Invoke();
}

// Opening leaves the buttons as they are, so closing has to hide all three or one could stay up
// without an item.
void FactsManager::ClosePartSpecs() {
    DisableAllSpecs();
    SetShown(Button_Remove, false);
    SetShown(Button_Insert, false);
    SetShown(Button_Special, false);
    Events_close.Invoke();
}

void FactsManager::RemapReferences(const pw::CloneMap& map) {
    for (SpecGroup& group : SpecsFields) {
        map.Remap(group.TitleTxt);
        map.Remap(group.ValueTxt);
    }
    map.Remap(ItemSlot_DisplaySelected);
    map.Remap(Button_Remove);
    map.Remap(Button_Insert);
    map.Remap(Button_Special);
}
