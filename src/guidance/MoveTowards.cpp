/*
 * Slides a panel between home and its shown place, one step per frame. MoveForward and
 * MoveBackward only set the direction flags, and Update does the moving. The flags are never both
 * set by these calls, and a flag stays set after arrival, so moveforward also tells that the panel
 * is out.
 */
#include "guidance/MoveTowards.h"

#include "platform/audio/AudioSource.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Time.h"
#include "platform/ui/BackNavigation.h"
#include "platform/ui/RectTransform.h"

// A UI object's place in its parent is its anchored position, so both directions of the slide move
// that one position.
void MoveTowards::Awake() {
    if (!forceStart) return;
    pw::RectTransform& own = pw::RectTransform::Of(gameObject());
    // The laid-out position becomes the shown place, replacing any movePosition set before, and
    // the panel then jumps home to wait there.
    movePosition = own.anchoredPosition;
    own.anchoredPosition = startPosition;
}

void MoveTowards::Start() {
    rect = pw::Ref<pw::RectTransform>(&pw::RectTransform::Of(gameObject()));
    const pw::Vector2 current = rect->anchoredPosition;
    // A home of exactly (0, 0) counts as not set, and the panel's current place is taken instead.
    // Otherwise leaveX and leaveY keep the current value on their axis: home (0, -800) with leaveX
    // and a panel at (30, 0) becomes (30, -800).
    if (startPosition == pw::Vector2{}) {
        startPosition = current;
        return;
    }
    if (leaveX) startPosition.x = current.x;
    if (leaveY) startPosition.y = current.y;
}

void MoveTowards::Update() {
    pw::RectTransform* r = rect.Get();
    if (!r) return;
    const float step = static_cast<float>(speed) * pw::Time::DeltaTime();
    if (moveforward) r->anchoredPosition = pw::Vector2::MoveTowards(r->anchoredPosition, movePosition, step);
    if (movebackward) {
        r->anchoredPosition = pw::Vector2::MoveTowards(r->anchoredPosition, startPosition, step);
        if (optimise && (r->anchoredPosition - startPosition).Magnitude() <= kHomeDistance) gameObject().SetActive(false);
    }
}

void MoveTowards::MoveForward() {
    gameObject().SetActive(true);
    // Tested before the flag changes, so calling again while the panel is already out or on its
    // way stays silent.
    if (!moveforward) {
        if (pw::AudioSource* swoosh = SwooshSound.Get()) swoosh->Play();
    }
    moveforward = true;
    movebackward = false;
    if (!closeOnBack) return;
    pw::BackNavigation::Push(*this, [self = pw::Ref<MoveTowards>(this)] {
        if (MoveTowards* m = self.Get()) m->MoveBackward();
    });
}

void MoveTowards::MoveBackward() {
    if (moveforward) {
        if (pw::AudioSource* swoosh = SwooshSound.Get()) swoosh->Play();
    }
    moveforward = false;
    movebackward = true;
    pw::BackNavigation::Remove(*this);
}

void MoveTowards::RemapReferences(const pw::CloneMap& map) {
    map.Remap(rect);
    map.Remap(SwooshSound);
}
