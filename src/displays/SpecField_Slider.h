#pragma once

#include "displays/SpecField.h"

namespace pw {
class Slider;
class Text;
}

// A titled bar; panels show and clear it, its texts are authored.
class SpecField_Slider : public pw::ComponentOf<SpecField_Slider, SpecField> {
public:
    pw::Ref<pw::Text> TitleTxt;
    pw::Ref<pw::Text> ValueTxt;
    pw::Ref<pw::Slider> ValueSlider;

    void Disactivate() override;

    void RemapReferences(const pw::CloneMap& map) override;
};
