/*
 * Plays named sets of tweens on the animator's own object. SetTrigger picks a state and Play
 * enters it, recording the property values at entry. Update then feeds frame time to Advance,
 * which interpolates each tween between its start and target and hands the result to Write. When
 * the last tween ends, Advance reports it and then loops the state or enters the next one. Read
 * and Write share one layout of four floats per property, so the interpolation needs no knowledge
 * of what it moves.
 */
#include "platform/ui/Animator.h"

#include <algorithm>

#include "platform/runtime/Debug.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Time.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace pw {
namespace {

// The list may hold at most four values, the size of `to`. Slots it does not fill stay 0, so a
// rotation or alpha uses slot 0 alone.
AnimatorTween Make(AnimatedProperty property, std::initializer_list<float> to, float duration, Ease ease) {
    AnimatorTween t;
    t.property = property;
    std::copy(to.begin(), to.end(), t.to);
    t.duration = duration;
    t.ease = ease;
    return t;
}

} // namespace

AnimatorTween AnimatorTween::Position(Vector3 to, float duration, Ease ease) {
    return Make(AnimatedProperty::Position, {to.x, to.y, to.z}, duration, ease);
}
AnimatorTween AnimatorTween::Rotation(float degrees, float duration, Ease ease) {
    return Make(AnimatedProperty::Rotation, {degrees}, duration, ease);
}
AnimatorTween AnimatorTween::Scale(Vector3 to, float duration, Ease ease) {
    return Make(AnimatedProperty::Scale, {to.x, to.y, to.z}, duration, ease);
}
AnimatorTween AnimatorTween::Tint(Color to, float duration, Ease ease) {
    return Make(AnimatedProperty::Color, {to.r, to.g, to.b, to.a}, duration, ease);
}
AnimatorTween AnimatorTween::Alpha(float to, float duration, Ease ease) {
    return Make(AnimatedProperty::Alpha, {to}, duration, ease);
}

// The overload has to suit the property, as slots are matched by position: a Vector3 for position
// and scale, a Color for tint.
AnimatorTween& AnimatorTween::From(Vector3 value) {
    from[0] = value.x;
    from[1] = value.y;
    from[2] = value.z;
    hasFrom = true;
    return *this;
}
AnimatorTween& AnimatorTween::From(Color value) {
    from[0] = value.r;
    from[1] = value.g;
    from[2] = value.b;
    from[3] = value.a;
    hasFrom = true;
    return *this;
}
// Meant for one-slot properties, rotation and alpha. On a scale tween, FromValue(0.5) would start
// from {0.5, 0, 0}.
AnimatorTween& AnimatorTween::FromValue(float value) {
    from[0] = value;
    hasFrom = true;
    return *this;
}

// The caller can set loop and next through the returned reference. Names are not checked for
// duplicates; Find returns the state added first.
AnimatorState& Animator::AddState(std::string name, std::vector<AnimatorTween> tweens) {
    states_.push_back(AnimatorState{std::move(name), std::move(tweens), false, ""});
    return states_.back();
}

// The target state is looked up when the trigger fires, so it may be added after the transition.
// The struct holds `from` before `to`, the reverse of the parameters.
void Animator::AddTransition(std::string trigger, std::string toState, std::string from) {
    transitions_.push_back(Transition{std::move(trigger), std::move(from), std::move(toState)});
}

const AnimatorState* Animator::Find(std::string_view name) const {
    for (const AnimatorState& s : states_) {
        if (s.name == name) return &s;
    }
    return nullptr;
}

bool Animator::HasState(std::string_view state) const { return Find(state) != nullptr; }

bool Animator::SetTrigger(std::string_view trigger) {
    // Transitions from the current state win over those from any state.
    for (const bool any : {false, true}) {
        for (const Transition& t : transitions_) {
            // The test for an empty current_ keeps any-state transitions out of the first pass
            // while nothing has played yet. Within a pass the transition registered first wins,
            // and its Play result is final: a missing target does not fall through to a state
            // named like the trigger.
            if (t.trigger == trigger && (any ? t.from.empty() : t.from == current_ && !current_.empty())) return Play(t.to);
        }
    }
    if (HasState(trigger)) return Play(trigger);
    Debug::LogWarning("Animator on \"" + gameObject().name + "\": no state or transition for trigger \"" + std::string(trigger) + "\"");
    return false;
}

bool Animator::Play(std::string_view name) {
    const AnimatorState* state = Find(name);
    if (!state) {
        Debug::LogWarning("Animator on \"" + gameObject().name + "\": no state \"" + std::string(name) + "\"");
        return false;
    }
    // `name` is not read from here on, so it may be a view of current_ itself:
    // Play(CurrentState()) restarts the state.
    current_ = state->name;
    time_ = 0.0f;
    finished_ = false;
    // One entry per tween, matched by index. Advance relies on equal lengths, so tweens added to a
    // playing state need the state to be entered again.
    running_.assign(state->tweens.size(), Running{});
    // Entry values are taken before any tween of this state writes, delayed ones included. With x
    // at 10, a relative +5 followed by a delayed relative +8 ends at 18, not 23.
    for (std::size_t i = 0; i < state->tweens.size(); ++i) Read(state->tweens[i].property, running_[i].entry);
    onStateEntered.Invoke(current_);
    // Shows the first pose without waiting for the next Update. A state with no tweens, or only
    // undelayed ones of zero duration, finishes right here, so onStateFinished can run before Play
    // returns.
    Advance(0.0f);
    return true;
}

void Animator::Start() {
    // A state already entered through Play before Start is kept.
    if (current_.empty() && !defaultState.empty()) Play(defaultState);
}

void Animator::Update() { Advance(useUnscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime()); }

void Animator::Advance(float dt) {
    // Also true before the first Play, since finished_ starts out true.
    if (finished_) return;
    const AnimatorState* state = Find(current_);
    if (!state) return;
    time_ += dt;
    bool allDone = true;
    for (std::size_t i = 0; i < state->tweens.size(); ++i) {
        const AnimatorTween& tween = state->tweens[i];
        Running& run = running_[i];
        if (time_ < tween.delay) {
            allDone = false;
            continue;
        }
        // The start value is read when the delay has passed, not at entry, so the tween continues
        // from wherever earlier tweens have left the object.
        if (!run.started) {
            run.started = true;
            if (tween.hasFrom) std::copy(std::begin(tween.from), std::end(tween.from), run.start);
            else Read(tween.property, run.start);
        }
        // With a delay of 0.1 and a duration of 0.4, time 0.3 gives t = 0.5. A duration of zero
        // jumps to the end and avoids the division.
        float t = tween.duration > 0.0f ? std::clamp((time_ - tween.delay) / tween.duration, 0.0f, 1.0f) : 1.0f;
        // Frame times do not add up to a duration exactly; a hair short of the end counts as the end.
        if (t > 1.0f - 1e-4f) t = 1.0f;
        if (t < 1.0f) allDone = false;
        const float k = Easing::Evaluate(tween.ease, t);
        float value[4];
        for (int c = 0; c < 4; ++c) {
            const float target = tween.relative ? run.entry[c] + tween.to[c] : tween.to[c];
            // From 10 to 30 with k = 0.25 this gives 15.
            value[c] = run.start[c] + (target - run.start[c]) * k;
        }
        // An ended tween keeps writing its final value until the whole state is done. When two
        // started tweens share a property, the one later in the list therefore wins.
        Write(tween.property, value);
    }
    if (!allDone) return;
    finished_ = true;
    // A copy, because a callback that calls Play overwrites current_.
    const std::string ended = current_;
    onStateFinished.Invoke(ended);
    // A callback may have moved on already.
    if (current_ != ended || !finished_) return;
    // Looping takes precedence over next. It reads the entry values anew, so a relative move of
    // +10 goes from 0 to 10, then on to 20.
    if (state->loop) Play(ended);
    else if (!state->next.empty()) Play(state->next);
}

void Animator::Read(AnimatedProperty property, float out[4]) const {
    GameObject& object = gameObject();
    Transform& t = object.transform();
    // Slots a property does not use, or whose component is absent, read as 0, because Advance
    // interpolates all four.
    std::fill(out, out + 4, 0.0f);
    switch (property) {
    case AnimatedProperty::Position:
        if (const auto* rect = object.GetComponent<RectTransform>()) {
            out[0] = rect->anchoredPosition.x;
            out[1] = rect->anchoredPosition.y;
        } else {
            out[0] = t.localPosition.x;
            out[1] = t.localPosition.y;
            out[2] = t.localPosition.z;
        }
        break;
    case AnimatedProperty::Rotation: out[0] = t.localEulerAngles().z; break;
    case AnimatedProperty::Scale:
        out[0] = t.localScale.x;
        out[1] = t.localScale.y;
        out[2] = t.localScale.z;
        break;
    case AnimatedProperty::Color:
        if (const auto* g = object.GetComponent<Graphic>()) {
            out[0] = g->color.r;
            out[1] = g->color.g;
            out[2] = g->color.b;
            out[3] = g->color.a;
        }
        break;
    case AnimatedProperty::Alpha:
        // The same preference as in Write, group before graphic; otherwise a tween would start
        // from one component's value and change the other's.
        if (const auto* group = object.GetComponent<CanvasGroup>()) out[0] = group->alpha;
        else if (const auto* g = object.GetComponent<Graphic>()) out[0] = g->color.a;
        break;
    }
}

void Animator::Write(AnimatedProperty property, const float v[4]) {
    GameObject& object = gameObject();
    Transform& t = object.transform();
    switch (property) {
    case AnimatedProperty::Position:
        if (auto* rect = object.GetComponent<RectTransform>()) rect->anchoredPosition = {v[0], v[1]};
        else t.localPosition = {v[0], v[1], v[2]};
        break;
    case AnimatedProperty::Rotation: {
        // Only z is animated; x and y are read back to keep the object's other angles.
        const Vector3 e = t.localEulerAngles();
        t.SetLocalEulerAngles({e.x, e.y, v[0]});
        break;
    }
    case AnimatedProperty::Scale: t.localScale = {v[0], v[1], v[2]}; break;
    case AnimatedProperty::Color:
        if (auto* g = object.GetComponent<Graphic>()) g->color = {v[0], v[1], v[2], v[3]};
        break;
    case AnimatedProperty::Alpha:
        if (auto* group = object.GetComponent<CanvasGroup>()) group->alpha = v[0];
        else if (auto* g = object.GetComponent<Graphic>()) g->color.a = v[0];
        break;
    }
}

} // namespace pw
