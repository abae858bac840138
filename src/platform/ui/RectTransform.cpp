/*
 * Turns anchors, pivot, offsets and scale into rectangles by walking from the canvas down to the
 * object. Space collects the parents and feeds each level's UISpace to PlaceIn, which works out
 * the next rectangle and combines its scale with that of the parents. Nothing is cached here, so a
 * query sees the current fields and costs a walk through the whole chain.
 */
#include "platform/ui/RectTransform.h"

#include <vector>

#include "platform/runtime/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/LayoutGroup.h"

namespace pw {

RectTransform& RectTransform::Of(GameObject& object) {
    if (auto* existing = object.GetComponent<RectTransform>()) return *existing;
    return object.AddComponent<RectTransform>();
}

void RectTransform::SetOffsets(Vector2 offsetMin, Vector2 offsetMax) {
    sizeDelta = offsetMax - offsetMin;
    // The inverse of the layout in PlaceIn. With pivot 0.5 and offsets 10 and -30 the size delta
    // is -40 and the position -10; stretched across a parent 200 wide, that gives a width of 160
    // with the left edge at 10.
    anchoredPosition = {offsetMin.x * (1.0f - pivot.x) + offsetMax.x * pivot.x,
                        offsetMin.y * (1.0f - pivot.y) + offsetMax.y * pivot.y};
}

void RectTransform::Stretch(float left, float top, float right, float bottom) {
    SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    SetOffsets({left, top}, {-right, -bottom});
}

void RectTransform::Place(Vector2 anchor, Vector2 size, Vector2 position) {
    SetAnchors(anchor, anchor);
    pivot = anchor;
    sizeDelta = size;
    anchoredPosition = position;
}

UISpace RectTransform::RootSpace() {
    return UISpace{Rect{0.0f, 0.0f, Canvas::kReferenceSize.x, Canvas::kReferenceSize.y}, UIAffine{}};
}

UISpace RectTransform::PlaceIn(const UISpace& parent, const Rect* slot) const {
    Rect r;
    if (slot) {
        r = *slot;
    } else {
        const Rect& p = parent.rect;
        const float ax0 = p.x + anchorMin.x * p.w;
        const float ax1 = p.x + anchorMax.x * p.w;
        const float ay0 = p.y + anchorMin.y * p.h;
        const float ay1 = p.y + anchorMax.y * p.h;
        const float w = (ax1 - ax0) + sizeDelta.x;
        const float h = (ay1 - ay0) + sizeDelta.y;
        const float px = ax0 + (ax1 - ax0) * pivot.x + anchoredPosition.x;
        const float py = ay0 + (ay1 - ay0) * pivot.y + anchoredPosition.y;
        r = {px - pivot.x * w, py - pivot.y * h, w, h};
        // Fitting starts from the normal layout; a slot given by the parent's group bypasses it.
        if (const auto* group = gameObject().GetComponent<LayoutGroup>(); group && group->enabled() && group->fitContent) {
            r = group->FitRect(r, pivot);
        }
    }
    const Vector3 s = gameObject().transform().localScale;
    const float ppx = r.x + pivot.x * r.w;
    const float ppy = r.y + pivot.y * r.h;
    // Scales about the pivot: with the pivot at 100 and scale 2 the shift is -100, so 100 stays
    // put and 150 goes to 200. The rectangle r itself stays unscaled.
    const UIAffine own{s.x, s.y, ppx - s.x * ppx, ppy - s.y * ppy};
    return UISpace{r, parent.toCanvas.After(own)};
}

UISpace RectTransform::Space() const {
    std::vector<const GameObject*> chain;
    for (const GameObject* o = &gameObject(); o; o = o->transform().parent() ? &o->transform().parent()->gameObject() : nullptr) {
        chain.push_back(o);
        if (o->GetComponent<Canvas>()) break;
    }
    UISpace space = RootSpace();
    // The top of the chain is the canvas (or the top object): it covers the reference canvas.
    for (std::size_t i = chain.size() - 1; i-- > 0;) {
        const GameObject& object = *chain[i];
        const auto* rect = object.GetComponent<RectTransform>();
        // An object without a RectTransform passes its parent's space on to its children
        // unchanged.
        if (!rect) continue;
        const GameObject& parent = *chain[i + 1];
        Rect slot;
        const auto* group = parent.GetComponent<LayoutGroup>();
        const bool slotted = group && group->enabled() && group->SlotOf(object, space.rect, slot);
        space = rect->PlaceIn(space, slotted ? &slot : nullptr);
    }
    return space;
}

Vector2 RectTransform::Size() const {
    const Rect r = Space().rect;
    return {r.w, r.h};
}

} // namespace pw
