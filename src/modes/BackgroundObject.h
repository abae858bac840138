#pragma once

#include <memory>
#include <vector>

#include "platform/runtime/CallbackList.h"
#include "platform/runtime/Ref.h"
#include "platform/ui/PointerHandler.h"

class Collectible;

namespace pw {
class Animator;
}

// A tappable object of an exploration world: every counted tap plays its animation and callbacks,
// and the first tap that finds one of its collectibles still needed uses its one drop. It needs a
// collider on its object to be tapped.
class BackgroundObject final : public pw::ComponentOf<BackgroundObject, pw::PointerHandler> {
public:
    // Shared by all of them: taps count only while it is on, which the screen does while its cloud
    // is in the air.
    static bool interactable;

    pw::Ref<pw::Animator> animator;
    pw::CallbackList<> onClick;
    // In priority order.
    std::vector<std::shared_ptr<Collectible>> droppable_collectibles;
    // The drop is used, whether the roll succeeded or not.
    bool havePressed = false;

    void Clicked();

    void OnPointerDown(const pw::PointerEvent& event) override;
    void OnPointerUp(const pw::PointerEvent&) override {}

    void RemapReferences(const pw::CloneMap& map) override;
};
