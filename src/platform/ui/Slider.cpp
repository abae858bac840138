/*
 * Keeps a number between two bounds, turns pointer positions into values and draws the bar. The
 * setters and the pointer path all end in SetValue, which clamps, stores and notifies, so
 * listeners hear of a change whatever caused it. Draw reads the value back as a share of the range
 * and changes nothing.
 */
#include "platform/ui/Slider.h"

#include <cmath>

#include "platform/runtime/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace pw {

// Rounding comes before clamping, so a fractional bound wins: with a maximum of 2.5, 2.6 rounds to
// 3 and ends as 2.5. The bounds are sorted because std::clamp needs low <= high, and setting them
// one at a time can cross them.
float Slider::Clamp(float v) const {
    if (wholeNumbers) v = std::round(v);
    return std::clamp(v, std::min(min_, max_), std::max(min_, max_));
}

// Setting the value again pulls it inside the new bound, which may invoke onValueChanged.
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
    // No event without a change, so a listener that sets the same value again does not loop.
    if (clamped == value_) return;
    value_ = clamped;
    onValueChanged.Invoke(value_);
}

float Slider::normalizedValue() const {
    if (max_ == min_) return 0.0f;
    return (value_ - min_) / (max_ - min_);
}

void Slider::SetValueFromPointer(Vector2 canvasPoint) {
    if (!interactable) return;
    const auto* rect = gameObject().GetComponent<RectTransform>();
    if (!rect) return;
    const Rect r = rect->CanvasRect();
    if (r.w <= 0.0f) return;
    const float t = std::clamp((canvasPoint.x - r.x) / r.w, 0.0f, 1.0f);
    SetValue(min_ + (max_ - min_) * t);
}

void Slider::Draw(Renderer& renderer, const Rect& rect, float alpha) const {
    if (rect.w <= 0.0f || rect.h <= 0.0f || alpha <= 0.0f) return;
    const float radius = rect.h * 0.5f;
    renderer.FillRoundedRect(rect, radius, WithAlpha(backgroundColor, alpha));
    const float t = std::clamp(normalizedValue(), 0.0f, 1.0f);
    // A small inset lets the track frame the fill.
    const float inset = std::min(3.0f, rect.h * 0.15f);
    const Rect track{rect.x + inset, rect.y + inset, rect.w - 2 * inset, rect.h - 2 * inset};
    const Rect filled{track.x, track.y, track.w * t, track.h};
    // The radius is capped at half the fill's width, so a nearly empty bar keeps a valid rounded
    // shape.
    if (filled.w > 0.0f) renderer.FillRoundedRect(filled, std::min(track.h * 0.5f, filled.w * 0.5f), WithAlpha(fillColor, alpha));
    if (interactable) {
        const float knob = rect.h * 1.6f;
        const Rect handle{track.x + track.w * t - knob * 0.5f, rect.y + (rect.h - knob) * 0.5f, knob, knob};
        renderer.FillRoundedRect(handle, knob * 0.5f, WithAlpha(handleColor, alpha));
    }
}

} // namespace pw
