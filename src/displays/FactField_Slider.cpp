/*
 * Hides the bar and empties its two texts, so no old text remains when it is shown again, and
 * remaps its references after the base's.
 */
#include "displays/FactField_Slider.h"

#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

void FactField_Slider::Disactivate() {
    FactField::Disactivate();
    if (pw::Text* t = TitleTxt.Get()) t->text.clear();
    if (pw::Text* t = ValueTxt.Get()) t->text.clear();
}

void FactField_Slider::RemapReferences(const pw::CloneMap& map) {
    FactField::RemapReferences(map);
    map.Remap(TitleTxt);
    map.Remap(ValueTxt);
    map.Remap(ValueSlider);
}
