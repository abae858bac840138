#pragma once

#include "platform/runtime/Component.h"

namespace pw {

// Fades, disables or lets input pass through a whole UI subtree (views use it for their fades and
// to ignore taps while they hide).
class CanvasGroup final : public ComponentOf<CanvasGroup> {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
};

} // namespace pw
