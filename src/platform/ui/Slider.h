#pragma once

#include <algorithm>

#include "platform/runtime/CallbackList.h"
#include "platform/runtime/Component.h"

namespace pw {

// A bar between a minimum and a maximum. As a progress bar it only shows; as a slider the player can
// drag it when it is interactable. The value always stays within the bounds.
class Slider : public ComponentOf<Slider> {
public:
    bool interactable = false;
    bool wholeNumbers = false;
    CallbackList<float> onValueChanged;

    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    float value() const { return value_; }
    void SetMinValue(float v);
    void SetMaxValue(float v);
    void SetValue(float v);
    // Share of the way from the minimum to the maximum, 0..1 (0 when the bounds are equal).
    float normalizedValue() const;

private:
    float Clamp(float v) const;

    float min_ = 0.0f;
    float max_ = 1.0f;
    float value_ = 0.0f;
};

} // namespace pw
