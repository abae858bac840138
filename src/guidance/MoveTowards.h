#pragma once

#include "platform/runtime/Component.h"
#include "platform/runtime/MathTypes.h"
#include "platform/runtime/Ref.h"

namespace pw {
class AudioSource;
class RectTransform;
}

// Slides a UI panel at a constant speed between its home (startPosition) and its shown place
// (movePosition), with an optional swoosh, hiding it once it is home again when `optimise` is set.
// A panel that has moved out is a pop-up: with closeOnBack the back action sends it home first.
class MoveTowards final : public pw::ComponentOf<MoveTowards> {
public:
    pw::Vector2 movePosition;
    pw::Vector2 startPosition;
    int speed = 0;
    bool moveforward = false;
    bool movebackward = false;
    pw::Ref<pw::RectTransform> rect;
    pw::Ref<pw::AudioSource> SwooshSound;
    bool optimise = false;
    bool forceStart = false;
    bool leaveX = false;
    bool leaveY = false;
    bool closeOnBack = true;

    static constexpr float kHomeDistance = 0.05f;

    void Awake() override;
    void Start() override;
    void Update() override;

    void MoveForward();
    void MoveBackward();

    void RemapReferences(const pw::CloneMap& map) override;
};
