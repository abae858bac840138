#include "platform/ui/Slider.h"

#include <cmath>

namespace pw {

float Slider::Clamp(float v) const {
    if (wholeNumbers) v = std::round(v);
    return std::clamp(v, std::min(min_, max_), std::max(min_, max_));
}

void Slider::SetMinValue(float v) {
    min_ = v;
    SetValue(value_);
}

void Slider::SetMaxValue(float v) {
    max_ = v;
    SetValue(value_);
}

void Slider::SetValue(float v) {
    const float clamped = Clamp(v);
    if (clamped == value_) return;
    value_ = clamped;
    onValueChanged.Invoke(value_);
}

float Slider::normalizedValue() const {
    if (max_ == min_) return 0.0f;
    return (value_ - min_) / (max_ - min_);
}

} // namespace pw
