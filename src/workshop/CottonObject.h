#pragma once

#include <vector>

#include "platform/physics2d/Collider2D.h"
#include "platform/runtime/CallbackList.h"
#include "platform/runtime/MathTypes.h"
#include "platform/runtime/Ref.h"
#include "platform/ui/PointerHandler.h"

namespace pw {
class GameObject;
class SpriteRenderer;
}

// One cotton piece. While carried it notes the areas it overlaps and may be laid only where it
// touches cotton (an area of the screen, or a piece already laid) and no zone kept clear of the coil;
// once laid it reports touching the coil. A tap on it is reported too.
class CottonObject final : public pw::ComponentOf<CottonObject, pw::PointerHandler> {
public:
    pw::Ref<pw::SpriteRenderer> cottonImage;
    pw::Color cottonColor_insertable{1.0f, 1.0f, 1.0f, 1.0f};
    pw::Color cottonColor_notInsertable{1.0f, 1.0f, 1.0f, 1.0f};
    std::vector<pw::Ref<pw::GameObject>> CollidingCottons;
    std::vector<pw::Ref<pw::GameObject>> CollidingNoTouchZones;
    pw::CallbackList<> callbackForCoilPress;
    pw::CallbackList<> callbackForPickUp;
    pw::Vector2 impactPoint;
    bool pickedUp = true;
    bool insertable = false;

    void RefreshInsertableStatus();
    void RefreshColor();

    void Start() override { RefreshInsertableStatus(); }
    void OnEnable() override;
    void OnDisable() override;
    void OnPointerDown(const pw::PointerEvent&) override { callbackForPickUp.Invoke(); }
    void OnPointerUp(const pw::PointerEvent&) override {}

    void RemapReferences(const pw::CloneMap& map) override;

private:
    void Entered(pw::Collider2D& other);
    void Left(pw::Collider2D& other);

    pw::Ref<pw::Collider2D> listened_;
    pw::ColliderEvent::Id enterId_ = 0;
    pw::ColliderEvent::Id exitId_ = 0;
};
