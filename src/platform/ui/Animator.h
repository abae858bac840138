#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/CallbackList.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/MathTypes.h"
#include "platform/ui/Easing.h"

namespace pw {

enum class AnimatedProperty { Position, Rotation, Scale, Color, Alpha };

// One tween of a state: from the value it finds when it starts (or `from`), to `to`, over `duration`
// seconds after `delay`. Position is the anchored position of a UI object (else the local
// position), rotation the local angle about z in degrees, colour the tint of the object's graphic,
// alpha its canvas group's (else its graphic's). A relative tween's target is added to the value at
// the state's entry.
struct AnimatorTween {
    AnimatedProperty property = AnimatedProperty::Position;
    float to[4] = {0, 0, 0, 0};
    float from[4] = {0, 0, 0, 0};
    bool hasFrom = false;
    bool relative = false;
    float duration = 0.2f;
    float delay = 0.0f;
    Ease ease = Ease::OutQuad;

    static AnimatorTween Position(Vector3 to, float duration, Ease ease = Ease::OutQuad);
    static AnimatorTween Rotation(float degrees, float duration, Ease ease = Ease::OutQuad);
    static AnimatorTween Scale(Vector3 to, float duration, Ease ease = Ease::OutQuad);
    static AnimatorTween Tint(Color to, float duration, Ease ease = Ease::Linear);
    static AnimatorTween Alpha(float to, float duration, Ease ease = Ease::Linear);
    AnimatorTween& After(float seconds) {
        delay = seconds;
        return *this;
    }
    AnimatorTween& Relative() {
        relative = true;
        return *this;
    }
    AnimatorTween& From(Vector3 value);
    AnimatorTween& From(Color value);
    AnimatorTween& FromValue(float value);
};

struct AnimatorState {
    std::string name;
    std::vector<AnimatorTween> tweens;
    // Starts over when it ends; else `next`, when set, follows.
    bool loop = false;
    std::string next;
};

// Named states, each a short set of tweens, entered by name (Play) or by trigger. A trigger follows
// the transition registered for the current state (or for any state); without one it enters the
// state of the same name. The animator stands still while disabled and moves in scaled game time
// unless useUnscaledTime is set.
class Animator final : public ComponentOf<Animator> {
public:
    bool useUnscaledTime = false;
    std::string defaultState;
    CallbackList<const std::string&> onStateEntered;
    CallbackList<const std::string&> onStateFinished;

    AnimatorState& AddState(std::string name, std::vector<AnimatorTween> tweens = {});
    // An empty `from` means any state.
    void AddTransition(std::string trigger, std::string toState, std::string from = "");
    bool SetTrigger(std::string_view trigger);
    bool Play(std::string_view state);
    bool HasState(std::string_view state) const;

    const std::string& CurrentState() const { return current_; }
    bool IsInState(std::string_view state) const { return current_ == state; }
    // Seconds since the current state was entered.
    float StateTime() const { return time_; }
    // The current state's tweens have all ended.
    bool IsFinished() const { return finished_; }

    void Start() override;
    void Update() override;

private:
    struct Transition {
        std::string trigger;
        std::string from;
        std::string to;
    };
    struct Running {
        float entry[4] = {0, 0, 0, 0};
        float start[4] = {0, 0, 0, 0};
        bool started = false;
    };

    const AnimatorState* Find(std::string_view name) const;
    void Read(AnimatedProperty property, float out[4]) const;
    void Write(AnimatedProperty property, const float value[4]);
    void Advance(float dt);

    // A deque, so the state AddState returns stays put when more are added.
    std::deque<AnimatorState> states_;
    std::vector<Transition> transitions_;
    std::string current_;
    std::vector<Running> running_;
    float time_ = 0.0f;
    bool finished_ = true;
};

} // namespace pw
