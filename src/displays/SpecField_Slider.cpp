/*
 * Extends clearing: after the base turns the field off, the title and value texts are emptied,
 * while the slider keeps its value.
 */
#include "displays/SpecField_Slider.h"

#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

void SpecField_Slider::Disactivate() {
    SpecField::Disactivate();
    if (pw::Text* t = TitleTxt.Get()) t->text.clear();
    if (pw::Text* t = ValueTxt.Get()) t->text.clear();
}

void SpecField_Slider::RemapReferences(const pw::CloneMap& map) {
    SpecField::RemapReferences(map);
    map.Remap(TitleTxt);
    map.Remap(ValueTxt);
    map.Remap(ValueSlider);
}
