#include "platform/ui/Button.h"

#include "platform/runtime/GameObject.h"

namespace pw {

bool Button::Click() {
    if (!interactable || !IsActiveAndEnabled()) return false;
    onClick.Invoke();
    return true;
}

ButtonState Button::State() const {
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
    if (interactable) pressed_ = true;
}

void Button::OnPointerUp(bool releasedOver) {
    const bool wasPressed = pressed_;
    pressed_ = false;
    if (wasPressed && releasedOver) Click();
}

void Button::OnDisable() {
    pressed_ = false;
    highlighted_ = false;
}

} // namespace pw
