#pragma once

#include "platform/runtime/CallbackList.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"
#include "platform/ui/RectTransform.h"

namespace pw {

enum class ScrollMovement { Unrestricted, Elastic, Clamped };

// A scroll view: the player drags `content` inside this object's rectangle (the viewport, which
// clips it). Released, the content glides on with its velocity, slowing by decelerationRate per
// second, and an elastic view springs back inside its bounds within about `elasticity` seconds.
// It moves in unscaled time, so a paused game still scrolls. Positions are in the content's
// anchored units; the drag events carry the pointer in canvas units.
class ScrollRect final : public ComponentOf<ScrollRect> {
public:
    Ref<RectTransform> content;
    bool horizontal = false;
    bool vertical = true;
    ScrollMovement movementType = ScrollMovement::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;
    CallbackList<Vector2> onDragBegin;
    CallbackList<Vector2> onDragging;
    CallbackList<Vector2> onDragEnd;

    Vector2 velocity() const { return velocity_; }
    void SetVelocity(Vector2 v) { velocity_ = v; }
    bool IsDragging() const { return dragging_; }
    // How far the content lies outside its bounds (0 when inside), in anchored units.
    Vector2 OutOfBounds() const { return Offset({}); }
    // Puts the content's top-left corner at the viewport's top-left corner.
    void ScrollToStart();

    void BeginDrag(Vector2 pointer);
    void Drag(Vector2 pointer);
    void EndDrag(Vector2 pointer);

    void OnDisable() override;
    void LateUpdate() override;
    void RemapReferences(const CloneMap& map) override { map.Remap(content); }

private:
    // The move that brings the content (shifted by `delta`) back inside its bounds.
    Vector2 Offset(Vector2 delta) const;
    // Canvas units per anchored unit of the content.
    Vector2 ContentScale() const;
    void SetContentPosition(Vector2 position);

    Vector2 velocity_;
    bool dragging_ = false;
    Vector2 dragStartPointer_;
    Vector2 dragStartContent_;
    Vector2 previousPosition_;
};

} // namespace pw
