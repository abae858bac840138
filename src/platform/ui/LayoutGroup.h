#pragma once

#include <vector>

#include "platform/gfx/Renderer.h"
#include "platform/runtime/Component.h"

namespace pw {

struct RectOffset {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;
};

enum class LayoutAlign { Start, Center, End };

// Places the active children that have a RectTransform, in sibling order, overriding their own
// anchors and positions. With fitContent the group's own rectangle grows or shrinks along its flow
// to hold them all (a scroll view's content, typically).
class LayoutGroup : public Component {
public:
    RectOffset padding;
    bool fitContent = false;

    // The children the group places, in order.
    std::vector<const GameObject*> LaidOutChildren() const;
    // Slots in canvas-independent layout units for LaidOutChildren, inside `groupRect`.
    std::vector<Rect> Arrange(const Rect& groupRect) const;
    // The slot of one child; false when the group does not place it.
    bool SlotOf(const GameObject& child, const Rect& groupRect, Rect& out) const;
    // The group's rectangle resized along its flow to fit its children, the pivot kept in place.
    Rect FitRect(const Rect& laidOut, Vector2 pivot) const;

protected:
    Rect Inner(const Rect& r) const {
        return {r.x + padding.left, r.y + padding.top, r.w - padding.left - padding.right, r.h - padding.top - padding.bottom};
    }
    virtual std::vector<Rect> ArrangeSizes(const Rect& groupRect, const std::vector<Vector2>& childSizes) const = 0;
    virtual Rect Fit(const Rect& laidOut, Vector2 pivot, const std::vector<Vector2>& childSizes) const = 0;

private:
    std::vector<Vector2> ChildSizes(const std::vector<const GameObject*>& children) const;
};

} // namespace pw
