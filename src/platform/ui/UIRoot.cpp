/*
 * Routes pointer and back-key input to the UI and draws the UI tree. ProcessInput feeds each
 * pointer event to PointerDown, PointerMove or PointerUp, which share one record per pressed
 * pointer in RouterState: the press picks its targets, moves drive a slider or turn into a scroll,
 * and the release decides whether a button clicks. After each event the platform overlay is
 * synced, and if something has come up on top, CancelAll ends every open press without a click.
 * Draw walks the tree with a visitor whose stacks mirror the nesting of the objects.
 */
#include "platform/ui/UIRoot.h"

#include <map>
#include <vector>

#include "platform/gfx/Camera.h"
#include "platform/input/Input.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/physics2d/Physics2D.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Ref.h"
#include "platform/services/GameServices.h"
#include "platform/services/NativeDialogs.h"
#include "platform/services/RewardedAds.h"
#include "platform/ui/AdOverlay.h"
#include "platform/ui/BackNavigation.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PlatformOverlay.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ServicesOverlay.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UITree.h"

namespace pw {
namespace {

// A press turns into a drag of the scroll view below once it has moved this far (canvas units).
constexpr float kDragThreshold = 10.0f;

// What a press on the UI reaches: the first object at or above the topmost thing under the pointer
// that takes presses (a button, an interactable slider, pointer handlers), and the nearest scroll
// view that can take over as a drag.
struct Targets {
    bool overUI = false;
    Button* button = nullptr;
    Slider* slider = nullptr;
    std::vector<PointerHandler*> handlers;
    ScrollRect* scroll = nullptr;
    // Taken from the object that was hit. It stays true when no UI is hit, so handlers in the
    // world still get their presses.
    bool interactable = true;
};

// What one pressed pointer holds on to until its release. A press lasts over many events in which
// its targets may go away, hence Ref instead of plain pointers, and a null check at each use.
struct PointerState {
    Ref<Button> button;
    Ref<Slider> slider;
    std::vector<Ref<PointerHandler>> handlers;
    Ref<ScrollRect> scroll;
    Vector2 downPosition;
    bool dragging = false;
};

struct RouterState {
    std::map<int, PointerState> pointers;
    Ref<Button> hovered;
};

RouterState& Router() {
    static RouterState state;
    return state;
}

// Lists the enabled components of one object that implement PointerHandler. The dynamic_cast is
// needed because the handler interface is found across the component's own type.
std::vector<PointerHandler*> HandlersOn(const GameObject& object) {
    std::vector<PointerHandler*> out;
    for (const auto& c : object.Components()) {
        if (c->IsDestroyed() || !c->enabled()) continue;
        if (auto* handler = dynamic_cast<PointerHandler*>(c.get())) out.push_back(handler);
    }
    return out;
}

// With no UI under the pointer, the world object nearest the camera whose collider holds the point.
std::vector<PointerHandler*> WorldHandlersAt(Vector2 point) {
    Physics2D& physics = Physics2D::Instance();
    const Camera* camera = Camera::main();
    if (!camera || physics.ColliderCount() == 0) return {};
    const Vector3 world = camera->ScreenToWorldPoint({point.x, point.y, 0.0f});
    physics.Sync();
    std::vector<Collider2D*> colliders;
    physics.OverlapPoint({world.x, world.y}, colliders);
    std::vector<PointerHandler*> nearest;
    float nearestZ = 0.0f;
    for (const Collider2D* collider : colliders) {
        auto handlers = HandlersOn(collider->gameObject());
        const float z = collider->transform().position().z;
        // A collider without handlers is passed over and does not block one behind it. The smaller
        // z counts as nearer: at z 2 and then -1 the second replaces the first, while an equal z
        // keeps the one found earlier.
        if (handlers.empty() || (!nearest.empty() && z >= nearestZ)) continue;
        nearest = std::move(handlers);
        nearestZ = z;
    }
    return nearest;
}

Targets TargetsAt(Vector2 point) {
    Targets t;
    const auto nodes = UITree::Nodes();
    const UINode* hit = UITree::Hit(nodes, point);
    if (!hit) return t;
    t.overUI = true;
    t.interactable = hit->interactable;
    bool pressFound = false;
    // Climbs from the hit object towards its canvas. The first object that takes presses settles
    // button, slider and handlers together, but the climb goes on, since the scroll view usually
    // sits further up than the button inside it.
    for (GameObject* o = hit->object; o; o = o->transform().parent() ? &o->transform().parent()->gameObject() : nullptr) {
        if (!pressFound) {
            if (auto* b = o->GetComponent<Button>(); b && b->enabled()) t.button = b;
            else if (auto* s = o->GetComponent<Slider>(); s && s->enabled() && s->interactable) t.slider = s;
            t.handlers = HandlersOn(*o);
            pressFound = t.button || t.slider || !t.handlers.empty();
        }
        if (auto* sr = o->GetComponent<ScrollRect>(); sr && sr->enabled() && !t.scroll) t.scroll = sr;
        // Checked last, so that components on the canvas object itself still count; nothing above
        // the canvas is asked.
        if (o->GetComponent<Canvas>()) break;
    }
    // A slider takes the drag itself.
    if (t.slider) t.scroll = nullptr;
    return t;
}

// Ends the press of one pointer: its button clicks only when `clickOver` says the release is over
// it, its handlers hear the release in any case.
void EndPress(const PointerState& p, const PointerEvent& release, bool clickOver) {
    if (Button* b = p.button.Get()) b->OnPointerUp(clickOver);
    for (const auto& ref : p.handlers) {
        if (PointerHandler* h = ref.Get(); h && h->IsActiveAndEnabled()) h->OnPointerUp(release);
    }
}

void CancelAll() {
    RouterState& r = Router();
    // The presses are moved out before any callback runs, so a handler that leads back into the
    // router cannot disturb this loop. The clear() puts the moved-from map into a known empty
    // state.
    const auto pointers = std::move(r.pointers);
    r.pointers.clear();
    for (const auto& [id, p] : pointers) {
        // No release position exists here, so the place where the press began stands in for it.
        if (ScrollRect* s = p.scroll.Get(); s && p.dragging) s->EndDrag(p.downPosition);
        EndPress(p, {id, PointerPhase::Up, p.downPosition}, false);
    }
}

void Hover(Vector2 position) {
    RouterState& r = Router();
    Button* now = TargetsAt(position).button;
    Button* before = r.hovered.Get();
    // Nothing to do while the pointer stays on the same button, so the highlight is switched only
    // on entering or leaving one.
    if (now == before) return;
    if (before) before->SetHighlighted(false);
    if (now) now->SetHighlighted(true);
    r.hovered = Ref<Button>(now);
}

void PointerDown(const PointerEvent& e) {
    RouterState& r = Router();
    // A second press with the same id means that the release of the first never arrived. The old
    // button and handlers are let go without a click before the new press is recorded.
    if (auto it = r.pointers.find(e.pointerId); it != r.pointers.end()) {
        const PointerState lost = it->second;
        r.pointers.erase(it);
        EndPress(lost, {e.pointerId, PointerPhase::Up, e.position}, false);
    }
    Targets t = TargetsAt(e.position);
    if (!t.overUI) t.handlers = WorldHandlersAt(e.position);
    PointerState p;
    p.downPosition = e.position;
    // On a UI object that is not interactable the press finds no button, slider or handler, but it
    // is still recorded with its scroll view, so a list can be dragged by its disabled entries.
    if (t.interactable) {
        if (t.button) p.button = Ref<Button>(t.button);
        if (t.slider) p.slider = Ref<Slider>(t.slider);
        for (PointerHandler* h : t.handlers) p.handlers.emplace_back(h);
    }
    if (t.scroll) p.scroll = Ref<ScrollRect>(t.scroll);
    // Stored before the callbacks run. They work from the local copy `p`, which stays valid even
    // if a callback changes the map.
    r.pointers[e.pointerId] = p;
    if (Button* b = p.button.Get()) b->OnPointerDown();
    if (Slider* s = p.slider.Get()) s->SetValueFromPointer(e.position);
    for (const auto& ref : p.handlers) {
        if (PointerHandler* h = ref.Get(); h && h->IsActiveAndEnabled()) h->OnPointerDown(e);
    }
}

void PointerMove(const PointerEvent& e) {
    RouterState& r = Router();
    const auto it = r.pointers.find(e.pointerId);
    if (it == r.pointers.end()) {
        // Only the mouse moves without a press; it highlights what it is over.
        if (e.pointerId == 0) Hover(e.position);
        return;
    }
    PointerState& p = it->second;
    if (Slider* s = p.slider.Get()) {
        s->SetValueFromPointer(e.position);
        return;
    }
    ScrollRect* scroll = p.scroll.Get();
    if (!scroll) return;
    // The distance is measured in a straight line from the press: a move of 6 across and 8 down is
    // exactly 10 and starts the drag.
    if (!p.dragging && (e.position - p.downPosition).Magnitude() >= kDragThreshold) {
        // The press becomes a scroll: the button under it will not click.
        if (Button* b = p.button.Get()) b->OnPointerUp(false);
        p.button = nullptr;
        p.dragging = true;
        // The drag begins at the press position and not at the current one, so the distance
        // covered before the threshold is part of it.
        scroll->BeginDrag(p.downPosition);
    }
    if (p.dragging) scroll->Drag(e.position);
}

void PointerUp(const PointerEvent& e) {
    RouterState& r = Router();
    const auto it = r.pointers.find(e.pointerId);
    if (it == r.pointers.end()) return;
    // Copied and erased before anything is called, so the press is already over if a click opens
    // an overlay or leads to CancelAll.
    const PointerState p = it->second;
    r.pointers.erase(it);
    if (ScrollRect* s = p.scroll.Get(); s && p.dragging) s->EndDrag(e.position);
    bool over = false;
    if (Button* b = p.button.Get()) {
        b->ShowReleased();
        const Targets now = TargetsAt(e.position);
        // The release is tested afresh: the click counts only if the same button is the target
        // here and is interactable now. A pointer that leaves the button and returns still clicks,
        // as long as no scroll has started.
        over = now.button == b && now.interactable;
    }
    EndPress(p, e, over);
}

// Draws each object on Enter and undoes its clip and rotation on Exit. Both flag stacks get one
// entry per Enter whether or not the object is visible, because Exit pops one from each; pivots_
// grows only for turned objects.
class DrawVisitor final : public UITree::Visitor {
public:
    explicit DrawVisitor(Renderer& renderer) : renderer_(renderer) {}

    void Enter(const UINode& node) override {
        GameObject& object = *node.object;
        const bool turns = object.transform().localRotation.z != 0.0f;
        turned_.push_back(turns);
        if (turns) {
            const RectTransform* rt = object.GetComponent<RectTransform>();
            const Vector2 pivot = rt ? rt->pivot : Vector2{0.5f, 0.5f};
            // The pivot as a canvas point: with x 100, width 200 and pivot 0.5 it lies at 200.
            // Unturned children inside keep using it, so they swing round with the turned object
            // above them.
            pivots_.push_back({node.rect.x + pivot.x * node.rect.w, node.rect.y + pivot.y * node.rect.h});
        }
        const bool visible = node.alpha > 0.0f && node.clip.w > 0.0f && node.clip.h > 0.0f &&
                             IntersectRects(node.rect, node.clip).w > 0.0f;
        if (visible) {
            Color tint{1.0f, 1.0f, 1.0f, node.alpha};
            if (const auto* button = object.GetComponent<Button>(); button && button->enabled()) {
                const Color state = button->Tint(node.interactable);
                // The colour comes from the button's state and the alphas multiply: a state alpha
                // of 0.6 on a node at 0.5 draws at 0.3.
                tint = {state.r, state.g, state.b, state.a * node.alpha};
            }
            GraphicPaint paint;
            paint.rect = node.rect;
            paint.tint = tint;
            paint.rotationDegrees = object.transform().eulerAngles().z;
            paint.rotationPivot = pivots_.empty() ? Vector2{} : pivots_.back();
            paint.scale = node.space.toCanvas.sy;
            for (const auto& c : object.Components()) {
                if (c->IsDestroyed() || !c->enabled()) continue;
                if (const auto* g = dynamic_cast<const Graphic*>(c.get())) g->Draw(renderer_, paint);
            }
            // Drawn after the object's graphics, so the bar lies over a background on the same
            // object.
            if (const auto* slider = object.GetComponent<Slider>(); slider && slider->enabled()) slider->Draw(renderer_, node.rect, node.alpha);
        }
        const auto* scroll = object.GetComponent<ScrollRect>();
        const bool clips = scroll && scroll->enabled();
        clipped_.push_back(clips);
        // Pushed after the object's own drawing, so this clip limits its children. The flag kept
        // in clipped_ makes Exit pop exactly what was pushed here.
        if (clips) renderer_.PushClip(node.rect);
    }

    void Exit(const UINode&) override {
        if (clipped_.back()) renderer_.PopClip();
        clipped_.pop_back();
        if (turned_.back()) pivots_.pop_back();
        turned_.pop_back();
    }

private:
    Renderer& renderer_;
    std::vector<bool> clipped_;
    std::vector<bool> turned_;
    std::vector<Vector2> pivots_;
};

} // namespace

void UIRoot::ProcessInput() {
    // Syncing first ends presses that began below an overlay which has appeared since the last
    // call, before new events can reach them.
    if (PlatformOverlay::Sync()) CancelAll();
    for (const PointerEvent& e : Input::PointerEvents()) {
        switch (e.phase) {
        case PointerPhase::Down: PointerDown(e); break;
        case PointerPhase::Move: PointerMove(e); break;
        case PointerPhase::Up: PointerUp(e); break;
        }
        // An answer or a click may bring up the next alert; what follows must not reach below it.
        if (PlatformOverlay::Sync()) CancelAll();
    }
    if (Input::GetKeyDown(Key::Back)) {
        // What lies on top answers the back action alone: an ad runs until it is skipped or closed
        // with its own buttons, an alert backs out, an open services list closes.
        bool taken = RewardedAds::IsShowing() || NativeDialogs::AnswerBack();
        if (!taken && GameServices::ShownScreen() != GameServices::Screen::None) {
            GameServices::CloseUI();
            taken = true;
        }
        if (!taken) taken = BackNavigation::HandleBackKey();
        // Consumed only when something answered it; otherwise the key press stays available to
        // whoever asks Input later.
        if (taken) Input::ConsumeKey(Key::Back);
    }
    if (PlatformOverlay::Sync()) CancelAll();
    // An ad or a services list that has just come up takes the presses that started below it.
    if (AdOverlay::Sync() | ServicesOverlay::Sync()) CancelAll();
}

void UIRoot::Draw(Renderer& renderer) {
    DrawVisitor visitor(renderer);
    UITree::Walk(visitor);
}

// Gives the part of the object's rectangle left after clipping, and false when nothing of it
// remains. If the object is not in the tree or has no RectTransform, `out` is left untouched.
bool UIRoot::ScreenRectOf(const GameObject& object, Rect& out) {
    UINode node;
    if (!UITree::Find(object, node) || !object.GetComponent<RectTransform>()) return false;
    out = IntersectRects(node.rect, node.clip);
    return out.w > 0.0f && out.h > 0.0f;
}

} // namespace pw
