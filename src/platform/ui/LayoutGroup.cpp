/*
 * Collects the children that take part, reads their sizes and passes both steps' result to the
 * subclass's ArrangeSizes or Fit. Slots are matched to children by index, so the size list must
 * keep the order of LaidOutChildren.
 */
#include "platform/ui/LayoutGroup.h"

#include "platform/runtime/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace pw {

std::vector<const GameObject*> LayoutGroup::LaidOutChildren() const {
    std::vector<const GameObject*> out;
    for (const auto& child : gameObject().Children()) {
        if (child->IsDestroyed() || !child->activeSelf() || !child->GetComponent<RectTransform>()) continue;
        out.push_back(child.get());
    }
    return out;
}

std::vector<Vector2> LayoutGroup::ChildSizes(const std::vector<const GameObject*>& children) const {
    std::vector<Vector2> sizes;
    sizes.reserve(children.size());
    // Needs a list from LaidOutChildren, which has already dropped children without a
    // RectTransform.
    for (const GameObject* child : children) sizes.push_back(child->GetComponent<RectTransform>()->sizeDelta);
    return sizes;
}

std::vector<Rect> LayoutGroup::Arrange(const Rect& groupRect) const {
    return ArrangeSizes(groupRect, ChildSizes(LaidOutChildren()));
}

// Arranges the whole group to answer for one child, since a slot can depend on its siblings; `out`
// is left unchanged on false.
bool LayoutGroup::SlotOf(const GameObject& child, const Rect& groupRect, Rect& out) const {
    const auto children = LaidOutChildren();
    for (std::size_t i = 0; i < children.size(); ++i) {
        if (children[i] != &child) continue;
        out = ArrangeSizes(groupRect, ChildSizes(children))[i];
        return true;
    }
    return false;
}

Rect LayoutGroup::FitRect(const Rect& laidOut, Vector2 pivot) const {
    return Fit(laidOut, pivot, ChildSizes(LaidOutChildren()));
}

} // namespace pw
