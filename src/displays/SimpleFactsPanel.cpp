/*
 * Names a wire in the first free text field, and turns text and slider fields off when cleared.
 * Filling does not clear first, so a second call takes the next free field.
 */
#include "displays/SimpleFactsPanel.h"

#include "core/Item.h"
#include "displays/FactField_Slider.h"
#include "displays/FactField_Text.h"

void SimpleFactsPanel::DisableAllSpecs() {
    for (const pw::Ref<FactField_Text>& field : FactFields_Text) {
        if (FactField_Text* f = field.Get()) f->Disactivate();
    }
    for (const pw::Ref<FactField_Slider>& field : FactFields_Slider) {
        if (FactField_Slider* f = field.Get()) f->Disactivate();
    }
}

void SimpleFactsPanel::ShowPartSpecs(const std::shared_ptr<Item>& item) {
    if (!item || item->type != ItemType::wire) return;
    FactField_Text* free = FactField_Text::FirstFree(FactFields_Text);
    if (!free) return;
    // A field counts as taken through its active state, so it is activated as well as filled.
    free->Activate();
    free->Display("Name: ", item->name);
}

void SimpleFactsPanel::RemapReferences(const pw::CloneMap& map) {
    for (auto& field : FactFields_Text) map.Remap(field);
    for (auto& field : FactFields_Slider) map.Remap(field);
}
