/*
 * Turns pointer presses and releases into clicks and picks the tint for the current state.
 * OnPointerDown records the press and shrinks the button, and OnPointerUp restores it and clicks
 * if the release was over it. Disabling the component drops a press without a click.
 */
#include "platform/ui/Button.h"

#include "platform/audio/AudioMixer.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Transform.h"

namespace pw {

bool Button::Click() {
    if (!interactable || !IsActiveAndEnabled()) return false;
    AudioMixer::Instance().Play("click", 0.6f);
    onClick.Invoke();
    return true;
}

ButtonState Button::State() const {
    // The order sets the precedence: a button made non-interactable while held shows as disabled,
    // not pressed.
    if (!interactable) return ButtonState::Disabled;
    if (pressed_) return ButtonState::Pressed;
    if (highlighted_) return ButtonState::Highlighted;
    return ButtonState::Normal;
}

Color Button::Tint(bool groupInteractable) const {
    if (!groupInteractable) return colors.disabled;
    switch (State()) {
    case ButtonState::Normal: return colors.normal;
    case ButtonState::Highlighted: return colors.highlighted;
    case ButtonState::Pressed: return colors.pressed;
    case ButtonState::Disabled: return colors.disabled;
    }
    return colors.normal;
}

void Button::OnPointerDown() {
    if (!interactable || pressed_) return;
    pressed_ = true;
    // The button sinks a little under the finger, on top of its pressed tint.
    Transform& t = transform();
    // The object's own scale is saved, not assumed to be 1: 1.2 is drawn at 1.128 and returns to
    // 1.2.
    releasedScale_ = t.localScale;
    t.localScale = releasedScale_ * kPressedScale;
    sunk_ = true;
}

void Button::ShowReleased() {
    if (sunk_) transform().localScale = releasedScale_;
    // Kept apart from pressed_, so the size can be restored while the press still counts, and a
    // second call changes nothing.
    sunk_ = false;
}

void Button::OnPointerUp(bool releasedOver) {
    ShowReleased();
    const bool wasPressed = pressed_;
    pressed_ = false;
    if (wasPressed && releasedOver) Click();
}

void Button::OnDisable() {
    ShowReleased();
    pressed_ = false;
    highlighted_ = false;
}

} // namespace pw
