#include "platform/ui/Button.h"

#include "platform/runtime/GameObject.h"

namespace pw {

bool Button::Click() {
    if (!interactable || !IsActiveAndEnabled()) return false;
    onClick.Invoke();
    return true;
}

} // namespace pw
