/*
 * Places a panel at MovePos or StartPos and ends the move once a timer runs out. Move and Back
 * both go through Begin, which shows the panel and restarts the timer; Update then does the
 * placing and the optional hiding.
 */
#include "guidance/MoveTowards2.h"

#include <algorithm>

#include "platform/runtime/GameObject.h"
#include "platform/runtime/Time.h"
#include "platform/ui/RectTransform.h"

void MoveTowards2::Awake() {
    if (moveForward) Move();
    else if (moveBack) Back();
    // Begin moves nothing itself, so even after Move above this still reads the panel's position
    // from before Update places it.
    if (!customStartPos && content) StartPos = content->anchoredPosition;
}

void MoveTowards2::Move() { Begin(true); }

void MoveTowards2::Back() { Begin(false); }

void MoveTowards2::Begin(bool forward) {
    if (pw::RectTransform* c = content.Get()) c->gameObject().SetActive(true);
    t = 1.0f;
    moveForward = forward;
    moveBack = !forward;
}

void MoveTowards2::Update() {
    if (!moveForward && !moveBack) return;
    pw::RectTransform* c = content.Get();
    if (!c) return;
    const pw::Vector2 target = moveForward ? MovePos : StartPos;
    const float k = std::clamp(t, 0.0f, 1.0f);
    // t starts at 1, so the first frame covers the whole distance; later frames, with a smaller k,
    // only pull the panel back if something else has shifted it.
    c->anchoredPosition = c->anchoredPosition + (target - c->anchoredPosition) * k;
    t -= pw::Time::DeltaTime();
    if (t >= 0.0f) return;
    // Read before the flags are cleared, since the direction decides which setting applies.
    const bool hide = moveForward ? disableWhileForward : disableWhileBack;
    moveForward = false;
    moveBack = false;
    if (hide) c->gameObject().SetActive(false);
}

void MoveTowards2::RemapReferences(const pw::CloneMap& map) { map.Remap(content); }
