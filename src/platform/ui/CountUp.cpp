/*
 * Moves a shown number from its present value to a target in unscaled time, so game speed does not
 * affect it. SetTarget starts the count, Update advances it, and Finish ends it on the exact
 * target, also when the object is disabled.
 */
#include "platform/ui/CountUp.h"

#include <cmath>

#include "platform/runtime/NumberFormat.h"
#include "platform/runtime/Time.h"
#include "platform/ui/Easing.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace pw {

bool CountUp::SetTarget(double value) {
    if (!shownOnce_ || !IsActiveAndEnabled() || seconds <= 0.0f) {
        shownOnce_ = true;
        target_ = value;
        Finish();
        return false;
    }
    // Repeating the target during a count does not restart it.
    if (value == target_) return false;
    // A change mid-count starts from what the player sees now.
    from_ = shown_;
    target_ = value;
    elapsed_ = 0.0f;
    counting_ = true;
    return true;
}

void CountUp::Update() {
    if (!counting_) return;
    elapsed_ += Time::UnscaledDeltaTime();
    // Tested before the division below, so `seconds` set to zero mid-count simply ends it.
    if (elapsed_ >= seconds) {
        Finish();
        return;
    }
    Show(from_ + (target_ - from_) * Easing::Evaluate(Ease::OutCubic, elapsed_ / seconds));
}

void CountUp::OnDisable() {
    if (counting_) Finish();
}

void CountUp::Finish() {
    counting_ = false;
    Show(target_);
}

void CountUp::Show(double value) {
    shown_ = value;
    // The label is rounded while the bar keeps the fraction: 12.6 shows as 13.
    if (Text* text = label.Get()) text->text = NumberFormat::Fixed(std::round(value), 0);
    if (Slider* slider = bar.Get()) slider->SetValue(static_cast<float>(value));
}

void CountUp::RemapReferences(const CloneMap& map) {
    map.Remap(label);
    map.Remap(bar);
}

} // namespace pw
