#pragma once

#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

namespace pw {

class Slider;
class Text;

// Counts a shown number up (or down) to its new value: a label's whole number, written by the one
// number formatter, or a bar's value. The first value shows at once; a change afterwards runs for
// `seconds`, easing out, and ends on exactly the new value. Hidden, it shows the new value at once.
class CountUp final : public ComponentOf<CountUp> {
public:
    Ref<Text> label;
    Ref<Slider> bar;
    float seconds = 0.5f;

    // True when a count started (not the first value, not hidden, not the value already shown).
    bool SetTarget(double value);
    double Target() const { return target_; }
    bool IsCounting() const { return counting_; }

    void Update() override;
    void OnDisable() override;
    void RemapReferences(const CloneMap& map) override;

private:
    void Show(double value);
    void Finish();

    bool shownOnce_ = false;
    bool counting_ = false;
    double from_ = 0.0;
    double shown_ = 0.0;
    double target_ = 0.0;
    float elapsed_ = 0.0f;
};

} // namespace pw
