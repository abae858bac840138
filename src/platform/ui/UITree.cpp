/*
 * Turns the object trees of the active and persistent scenes into laid-out nodes. Walk takes the
 * canvases in sorted order and Visit descends through each, handing every child a copy of its
 * parent's node with space, alpha, clip and input flags already narrowed. Nodes gathers that walk
 * into a flat list, which Hit reads backwards to find what a tap lands on. No layout is kept
 * between calls: a list describes the moment it was made and goes stale once objects move or are
 * destroyed.
 */
#include "platform/ui/UITree.h"

#include <algorithm>

#include "platform/runtime/GameObject.h"
#include "platform/runtime/Scene.h"
#include "platform/runtime/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/MessageBand.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"

namespace pw {
namespace {

// Stops at the first enabled canvas on a branch, so a canvas nested below it is walked as part of
// the outer one and not twice. A disabled canvas does not end the search; one beneath it is
// collected by itself.
void CollectCanvases(GameObject& object, std::vector<Canvas*>& out) {
    if (object.IsDestroyed() || !object.activeSelf()) return;
    if (auto* canvas = object.GetComponent<Canvas>(); canvas && canvas->enabled()) {
        out.push_back(canvas);
        return;
    }
    for (const auto& child : object.Children()) CollectCanvases(*child, out);
}

// An object without a RectTransform keeps its parent's space and rect. `slot` is the place a
// layout group assigned, or null when the object places itself.
void Visit(GameObject& object, const UINode& parent, const Rect* slot, UITree::Visitor& visitor) {
    if (object.IsDestroyed() || !object.activeSelf()) return;
    UINode node = parent;
    node.object = &object;
    if (const auto* rect = object.GetComponent<RectTransform>()) {
        node.space = rect->PlaceIn(parent.space, slot);
        node.rect = node.space.CanvasRect();
    }
    if (const auto* group = object.GetComponent<CanvasGroup>(); group && group->enabled()) {
        // Alpha multiplies down the tree: a group at 0.5 inside another at 0.5 gives 0.25. The two
        // flags can only be switched off on the way down, never back on.
        node.alpha *= group->alpha;
        node.interactable = node.interactable && group->interactable;
        node.blocksRaycasts = node.blocksRaycasts && group->blocksRaycasts;
    }
    // Banners and toasts are never in the way of a tap.
    if (const auto* band = object.GetComponent<MessageBand>(); band && band->enabled()) node.blocksRaycasts = false;
    visitor.Enter(node);

    // From here on only the children are affected: a scroll view does not clip itself, and a
    // disabled button fades its content but not its own node. Nested scroll views intersect, since
    // node.clip already holds the outer one.
    UINode below = node;
    if (const auto* scroll = object.GetComponent<ScrollRect>(); scroll && scroll->enabled()) below.clip = IntersectRects(node.clip, node.rect);
    if (const auto* button = object.GetComponent<Button>(); button && button->enabled() && (!button->interactable || !node.interactable)) {
        below.alpha *= button->colors.disabled.a;
    }
    const auto* group = object.GetComponent<LayoutGroup>();
    if (group && group->enabled()) {
        const auto placed = group->LaidOutChildren();
        const auto slots = group->Arrange(node.space.rect);
        // placed and slots run in parallel, while Children() may also hold objects the group
        // leaves out. With children A, B, C and placed A, C, A gets slot 0, B gets none and C gets
        // slot 1. This needs LaidOutChildren to keep the hierarchy order.
        std::size_t next = 0;
        for (const auto& child : object.Children()) {
            const bool slotted = next < placed.size() && placed[next] == child.get();
            Visit(*child, below, slotted ? &slots[next] : nullptr, visitor);
            if (slotted) ++next;
        }
    } else {
        for (const auto& child : object.Children()) Visit(*child, below, nullptr, visitor);
    }
    visitor.Exit(node);
}

bool TakesTaps(const GameObject& object) {
    for (const auto& c : object.Components()) {
        if (c->IsDestroyed() || !c->enabled()) continue;
        if (const auto* g = dynamic_cast<const Graphic*>(c.get()); g && g->raycastTarget) return true;
    }
    return UITree::IsControl(object, true);
}

class Collector final : public UITree::Visitor {
public:
    explicit Collector(std::vector<UINode>& out) : out_(out) {}
    void Enter(const UINode& node) override { out_.push_back(node); }

private:
    std::vector<UINode>& out_;
};

} // namespace

// A button counts even when it is not interactable, so a disabled button still stops the tap from
// reaching what lies below. A slider that fails the test does not end the loop; another component
// may still qualify.
bool UITree::IsControl(const GameObject& object, bool barsToo) {
    for (const auto& c : object.Components()) {
        if (c->IsDestroyed() || !c->enabled()) continue;
        if (const auto* slider = dynamic_cast<const Slider*>(c.get())) {
            if (barsToo || slider->interactable) return true;
        } else if (dynamic_cast<const Button*>(c.get()) || dynamic_cast<const ScrollRect*>(c.get()) ||
                   dynamic_cast<const PointerHandler*>(c.get())) {
            return true;
        }
    }
    return false;
}

std::vector<Canvas*> UITree::Canvases() {
    std::vector<Canvas*> out;
    for (Scene* scene : {&SceneManager::ActiveScene(), &SceneManager::PersistentScene()}) {
        for (const auto& root : scene->RootObjects()) CollectCanvases(*root, out);
    }
    // The sort must be stable: among equal sorting orders the active scene's canvases stay before
    // the persistent scene's, which therefore lie on top.
    std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return out;
}

void UITree::Walk(Visitor& visitor) {
    for (Canvas* canvas : Canvases()) {
        UINode root;
        root.space = RectTransform::RootSpace();
        root.rect = root.space.rect;
        root.clip = root.rect;
        // The canvas object covers the reference canvas whatever its own RectTransform says.
        GameObject& object = canvas->gameObject();
        Visit(object, root, object.GetComponent<RectTransform>() ? &root.rect : nullptr, visitor);
    }
}

std::vector<UINode> UITree::Nodes() {
    std::vector<UINode> nodes;
    Collector collector(nodes);
    Walk(collector);
    return nodes;
}

const UINode* UITree::Hit(const std::vector<UINode>& nodes, Vector2 point) {
    // Later nodes are drawn on top, so the first match from the end is the topmost. The result
    // points into the caller's vector and lives only as long as that does.
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
        if (!it->blocksRaycasts || !it->rect.Contains(point) || !it->clip.Contains(point)) continue;
        if (TakesTaps(*it->object)) return &*it;
    }
    return nullptr;
}

// Lays out all canvases anew on each call; for several objects, call Nodes once and search that.
// `out` is left untouched when the object is not shown.
bool UITree::Find(const GameObject& object, UINode& out) {
    for (const UINode& node : Nodes()) {
        if (node.object == &object) {
            out = node;
            return true;
        }
    }
    return false;
}

} // namespace pw
