#pragma once

#include "platform/runtime/CallbackList.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/MathTypes.h"
#include "platform/ui/Theme.h"

namespace pw {

// Multipliers of the button's own graphic per state.
struct ButtonColors {
    Color normal = Theme::ButtonNormal;
    Color highlighted = Theme::ButtonHighlighted;
    Color pressed = Theme::ButtonPressed;
    Color disabled = Theme::ButtonDisabled;
};

enum class ButtonState { Normal, Highlighted, Pressed, Disabled };

// A button: its click callbacks run when the player taps it while it is interactable. A tap is a
// press on the button and a release over it again; the input router calls the pointer hooks. While
// pressed it is drawn a little smaller; a click plays the "click" sound.
class Button final : public ComponentOf<Button> {
public:
    static constexpr float kPressedScale = 0.94f;

    bool interactable = true;
    CallbackList<> onClick;
    ButtonColors colors;

    // What a tap does; returns whether the click went through.
    bool Click();

    ButtonState State() const;
    // The tint of the state; `groupInteractable` is false inside a non-interactable canvas group.
    Color Tint(bool groupInteractable = true) const;

    void OnPointerDown();
    // Back to full size: the release is judged over the button as it stands, not as it is drawn.
    void ShowReleased();
    // Clicks when the pointer is released over the button.
    void OnPointerUp(bool releasedOver);
    void SetHighlighted(bool highlighted) { highlighted_ = highlighted; }
    bool IsPressed() const { return pressed_; }

    void OnDisable() override;

private:
    Vector3 releasedScale_{1, 1, 1};
    bool sunk_ = false;
    bool pressed_ = false;
    bool highlighted_ = false;
};

} // namespace pw
