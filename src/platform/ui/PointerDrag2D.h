#pragma once

#include "platform/runtime/CallbackList.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/MathTypes.h"

namespace pw {

// Lets the finger carry a world object: once grabbed, the object follows the pointer in the plane of
// the main camera's view for as long as a pointer is held, keeping its own depth, and lets go when the
// last one is lifted. Whoever heard the press (the cotton pack, a piece of the bundle) grabs it, so a
// drag can begin on something other than the object carried.
class PointerDrag2D final : public ComponentOf<PointerDrag2D> {
public:
    // Called with the object's world position when it is let go.
    CallbackList<Vector2> onDragEnd;

    bool Dragging() const { return dragging_; }

    // Starts carrying the object from the pointer at `screen` (canvas units): with `keepGrip` it keeps
    // its offset from the finger and does not jump under the fingertip, else it goes to the finger.
    void Grab(Vector2 screen, bool keepGrip);
    // Stops carrying the object where it is, without reporting it let go.
    void LetGo() { dragging_ = false; }

    void Update() override;
    void OnDisable() override { LetGo(); }

private:
    // The world point under a screen point; false without a main camera.
    static bool WorldPoint(Vector2 screen, Vector2& world);
    void Follow(Vector2 screen);

    bool dragging_ = false;
    Vector2 grip_;
};

} // namespace pw
