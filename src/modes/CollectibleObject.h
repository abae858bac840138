#pragma once

#include <memory>

#include "platform/runtime/Ref.h"
#include "platform/ui/PointerHandler.h"

class Collectible;

namespace pw {
class SpriteRenderer;
}

// A dropped collectible lying on the object that dropped it: a tap puts it in the player's
// collection and takes it away. It needs a collider on its object to be tapped.
class CollectibleObject final : public pw::ComponentOf<CollectibleObject, pw::PointerHandler> {
public:
    std::shared_ptr<Collectible> collectible;
    pw::Ref<pw::SpriteRenderer> objSprite;

    void Assign(const std::shared_ptr<Collectible>& coll);
    void Collect();

    void OnPointerDown(const pw::PointerEvent& event) override;
    void OnPointerUp(const pw::PointerEvent&) override {}

    void RemapReferences(const pw::CloneMap& map) override;
};
