#pragma once

#include "platform/runtime/Component.h"
#include "platform/runtime/MathTypes.h"
#include "platform/runtime/Ref.h"

namespace pw {
class RectTransform;
}

// Puts a panel on its shown place (MovePos) or back home (StartPos) and, about a second later,
// ends the move, hiding the panel when that direction asks for it.
class MoveTowards2 final : public pw::ComponentOf<MoveTowards2> {
public:
    pw::Ref<pw::RectTransform> content;
    pw::Vector2 MovePos;
    pw::Vector2 StartPos;
    bool moveForward = false;
    bool moveBack = false;
    bool disableWhileForward = false;
    bool disableWhileBack = false;
    bool customStartPos = false;
    float t = 0.0f;

    void Awake() override;
    void Update() override;

    void Move();
    void Back();

    void RemapReferences(const pw::CloneMap& map) override;

private:
    void Begin(bool forward);
};
