#pragma once

#include "platform/runtime/Component.h"
#include "platform/runtime/MathTypes.h"
#include "platform/ui/UIGeometry.h"

namespace pw {

// Where a UI object sits inside its parent's rectangle. Canvas coordinates run y down, so anchors,
// pivot and positions do too: anchor (0, 0) is the parent's top-left corner, (1, 1) its bottom-right.
// The size is the anchors' span plus sizeDelta (with both anchors on one point, sizeDelta is the
// size); the pivot sits at the anchors' pivot-weighted point plus anchoredPosition. The object's
// transform scale applies about the pivot and carries over to its children.
class RectTransform final : public ComponentOf<RectTransform> {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 sizeDelta{100.0f, 100.0f};
    Vector2 anchoredPosition;

    // The object's RectTransform, added when it has none.
    static RectTransform& Of(GameObject& object);

    void SetAnchors(Vector2 min, Vector2 max) {
        anchorMin = min;
        anchorMax = max;
    }
    // Sets size and position from the corners' distances to their anchors: offsetMin is the top-left
    // corner's offset from anchorMin, offsetMax the bottom-right corner's from anchorMax.
    void SetOffsets(Vector2 offsetMin, Vector2 offsetMax);
    // Fills the parent, inset by the given margins.
    void Stretch(float left = 0.0f, float top = 0.0f, float right = 0.0f, float bottom = 0.0f);
    // A fixed size at one anchor point of the parent, the pivot on that point.
    void Place(Vector2 anchor, Vector2 size, Vector2 position = {});

    // Laid out through the parents up to the canvas (or the top object).
    UISpace Space() const;
    Rect CanvasRect() const { return Space().CanvasRect(); }
    // The laid-out size in the object's own units (before scales).
    Vector2 Size() const;

    // Lays this object out in its parent's space; `slot`, when set, is the place a layout group gave it.
    UISpace PlaceIn(const UISpace& parent, const Rect* slot) const;
    // The whole reference canvas.
    static UISpace RootSpace();
};

} // namespace pw
