#pragma once

#include <algorithm>

#include "platform/gfx/Renderer.h"
#include "platform/runtime/CallbackList.h"
#include "platform/runtime/Component.h"
#include "platform/ui/Theme.h"

namespace pw {

// A bar between a minimum and a maximum, filled left to right. As a progress bar (the default) it
// only shows; as a slider the player can press and drag it when it is interactable. The value always
// stays within the bounds.
class Slider final : public ComponentOf<Slider> {
public:
    bool interactable = false;
    bool wholeNumbers = false;
    CallbackList<float> onValueChanged;
    Color backgroundColor = Theme::Track;
    Color fillColor = Theme::Accent;
    Color handleColor = Theme::Text;

    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    float value() const { return value_; }
    void SetMinValue(float v);
    void SetMaxValue(float v);
    void SetValue(float v);
    // Share of the way from the minimum to the maximum, 0..1 (0 when the bounds are equal).
    float normalizedValue() const;

    // A press or drag at a canvas point sets the value under it (interactable sliders only).
    void SetValueFromPointer(Vector2 canvasPoint);
    void Draw(Renderer& renderer, const Rect& rect, float alpha) const;

private:
    float Clamp(float v) const;

    float min_ = 0.0f;
    float max_ = 1.0f;
    float value_ = 0.0f;
};

} // namespace pw
