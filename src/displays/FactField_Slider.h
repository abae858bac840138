#pragma once

#include "displays/FactField.h"

namespace pw {
class Slider;
class Text;
}

// A titled bar; panels show and clear it, its texts are authored.
class FactField_Slider : public pw::ComponentOf<FactField_Slider, FactField> {
public:
    pw::Ref<pw::Text> TitleTxt;
    pw::Ref<pw::Text> ValueTxt;
    pw::Ref<pw::Slider> ValueSlider;

    void Disactivate() override;

    void RemapReferences(const pw::CloneMap& map) override;
};
