/*
 * Writes a wire's name into the first free text field, and turns both field lists off when
 * cleared. Since filling does not clear, DisableAllSpecs has to run first for a fresh panel.
 */
#include "displays/SpecDisplay_v1.h"

#include "core/Item.h"
#include "displays/SpecField_Slider.h"
#include "displays/SpecField_Text.h"

void SpecDisplay_v1::DisableAllSpecs() {
    for (const pw::Ref<SpecField_Text>& field : SpecFields_Text) {
        if (SpecField_Text* f = field.Get()) f->Disactivate();
    }
    for (const pw::Ref<SpecField_Slider>& field : SpecFields_Slider) {
        if (SpecField_Slider* f = field.Get()) f->Disactivate();
    }
}

void SpecDisplay_v1::ShowPartSpecs(const std::shared_ptr<Item>& item) {
    // Null items and other kinds leave the fields as they are.
    if (!item || item->type != ItemType::wire) return;
    SpecField_Text* free = SpecField_Text::FirstFree(SpecFields_Text);
    if (!free) return;
    free->Activate();
    free->Display("Name: ", item->name);
}

void SpecDisplay_v1::RemapReferences(const pw::CloneMap& map) {
    for (auto& field : SpecFields_Text) map.Remap(field);
    for (auto& field : SpecFields_Slider) map.Remap(field);
}
