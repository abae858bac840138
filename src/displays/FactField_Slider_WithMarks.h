#pragma once

#include <vector>

#include "displays/FactField_Slider.h"

namespace pw {
class GameObject;
class Slider;
}

// A bar drawn as a row of marks, one per unit of its maximum.
class FactField_Slider_WithMarks final : public pw::ComponentOf<FactField_Slider_WithMarks, FactField_Slider> {
public:
    std::vector<pw::Ref<pw::GameObject>> ValueBars;
    std::vector<pw::Ref<pw::GameObject>> BackgroundBars;
    pw::Ref<pw::Slider> progressor;

    // Shows `maxCount` marks; with fewer marks authored than asked for, shows none.
    void SetMax(int maxCount);
    void SetValue(float value);

    void RemapReferences(const pw::CloneMap& map) override;
};
