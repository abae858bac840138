/*
 * Draws a maximum as two matching rows of marks and passes the maximum and the value on to a
 * slider.
 */
#include "displays/FactField_Slider_WithMarks.h"

#include "platform/runtime/GameObject.h"
#include "platform/ui/Slider.h"

namespace {

void ShowBars(const std::vector<pw::Ref<pw::GameObject>>& bars, std::size_t count) {
    for (std::size_t i = 0; i < bars.size(); ++i) {
        if (pw::GameObject* bar = bars[i].Get()) bar->SetActive(i < count);
    }
}

} // namespace

void FactField_Slider_WithMarks::SetMax(int maxCount) {
    // Both rows are hidden first, so the early return below leaves no marks from an earlier
    // maximum.
    ShowBars(ValueBars, 0);
    ShowBars(BackgroundBars, 0);
    const std::size_t count = maxCount > 0 ? static_cast<std::size_t>(maxCount) : 0;
    // With 5 marks asked for and 4 authored in either row, this returns and the slider keeps its
    // old maximum.
    if (ValueBars.size() < count || BackgroundBars.size() < count) return;
    ShowBars(ValueBars, count);
    ShowBars(BackgroundBars, count);
    if (pw::Slider* bar = progressor.Get()) bar->SetMaxValue(static_cast<float>(maxCount));
}

void FactField_Slider_WithMarks::SetValue(float value) {
    if (pw::Slider* bar = progressor.Get()) bar->SetValue(value);
}

void FactField_Slider_WithMarks::RemapReferences(const pw::CloneMap& map) {
    FactField_Slider::RemapReferences(map);
    for (auto& bar : ValueBars) map.Remap(bar);
    for (auto& bar : BackgroundBars) map.Remap(bar);
    map.Remap(progressor);
}
