/*
 * Carries an object by storing its offset from the finger at the grab and adding it back to the
 * finger's world point on each update, until no button is held.
 */
#include "platform/ui/PointerDrag2D.h"

#include "platform/gfx/Camera.h"
#include "platform/input/Input.h"
#include "platform/runtime/GameObject.h"

namespace pw {

bool PointerDrag2D::WorldPoint(Vector2 screen, Vector2& world) {
    const Camera* camera = Camera::main();
    if (!camera) return false;
    const Vector3 p = camera->ScreenToWorldPoint({screen.x, screen.y, 0.0f});
    world = {p.x, p.y};
    return true;
}

void PointerDrag2D::Grab(Vector2 screen, bool keepGrip) {
    Vector2 finger;
    if (!WorldPoint(screen, finger)) return;
    const Vector3 at = transform().position();
    grip_ = keepGrip ? Vector2{at.x - finger.x, at.y - finger.y} : Vector2{};
    dragging_ = true;
    Follow(screen);
}

void PointerDrag2D::Update() {
    if (!dragging_) return;
    // Following before the release test lets the frame of the release still move the object.
    Follow(Input::PointerPosition());
    if (Input::GetMouseButton()) return;
    // Cleared before the callback, so a listener may grab the object again.
    dragging_ = false;
    const Vector3 at = transform().position();
    onDragEnd.Invoke({at.x, at.y});
}

void PointerDrag2D::Follow(Vector2 screen) {
    Vector2 finger;
    if (!WorldPoint(screen, finger)) return;
    const Vector3 at = transform().position();
    transform().SetPosition({finger.x + grip_.x, finger.y + grip_.y, at.z});
}

} // namespace pw
