/*
 * Keeps a message centred across the canvas and moves it vertically to a place free of controls
 * and other messages. Taken lists the occupied rectangles, FreeTop searches upwards from the
 * bottom for a gap, and Place stores the result as an anchor fraction. Awake first puts the
 * rectangle into the form that Band relies on.
 */
#include "platform/ui/MessageBand.h"

#include <limits>

#include "platform/runtime/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UITree.h"

namespace pw {
namespace {

// Candidate tops are this far apart: fine enough to fit a band between two rows of controls.
constexpr float kStep = 2.0f;

bool Inside(const GameObject& object, const GameObject& root) {
    for (const GameObject* o = &object; o; o = o->transform().parent() ? &o->transform().parent()->gameObject() : nullptr) {
        if (o == &root) return true;
    }
    return false;
}

// Where taken rectangles overlap each other, their area counts more than once; the sum ranks
// places, and zero means free.
float Covered(const Rect& band, const std::vector<Rect>& taken) {
    float covered = 0.0f;
    for (const Rect& r : taken) {
        const Rect both = IntersectRects(band, r);
        covered += both.w * both.h;
    }
    return covered;
}

} // namespace

void MessageBand::Awake() {
    RectTransform& rect = RectTransform::Of(gameObject());
    // Read before the pivot and anchors change, since the rectangle depends on them.
    const float top = rect.CanvasRect().y;
    rect.pivot = {0.5f, 0.0f};
    rect.anchoredPosition = {};
    rect.SetAnchors({0.5f, top / Canvas::kReferenceSize.y}, {0.5f, top / Canvas::kReferenceSize.y});
}

void MessageBand::OnEnable() { Place(Taken()); }

void MessageBand::LateUpdate() {
    // A message that lies over a control looks again every frame, so one shown while a window full
    // of controls was up moves to the free band as soon as that window goes; one over nothing stays.
    const std::vector<Rect> taken = Taken();
    if (Covered(Band(), taken) > 0.0f) Place(taken);
}

Rect MessageBand::Band() const {
    const RectTransform& rect = RectTransform::Of(gameObject());
    const Vector2 size = rect.sizeDelta;
    // Holds only with the top-centre pivot and zero anchored position set in Awake.
    return {Canvas::kReferenceSize.x * 0.5f - size.x * 0.5f, rect.anchorMin.y * Canvas::kReferenceSize.y, size.x, size.y};
}

std::vector<Rect> MessageBand::Taken() const {
    std::vector<Rect> taken;
    for (const UINode& node : UITree::Nodes()) {
        const GameObject& object = *node.object;
        // The band's own object and its children must not count, or it would flee from itself.
        if (Inside(object, gameObject())) continue;
        const auto* other = object.GetComponent<MessageBand>();
        // Another enabled band counts even if it takes no taps, so that two messages do not share
        // a place.
        if (!(other && other->enabled()) && !(node.blocksRaycasts && UITree::IsControl(object))) continue;
        // Only the visible part counts; a control scrolled out of its clip takes no room.
        const Rect shown = IntersectRects(node.rect, node.clip);
        if (shown.w > 0.0f && shown.h > 0.0f) taken.push_back(shown);
    }
    return taken;
}

// Returns the lowest free top, or the least covered one when none is free. Equal coverage keeps
// the lower place, and a band too tall for the loop gets `lowest`.
float MessageBand::FreeTop(float x, float width, float height, const std::vector<Rect>& taken, float gap) {
    const float lowest = Canvas::kReferenceSize.y - gap - height;
    float best = lowest;
    float bestCovered = std::numeric_limits<float>::infinity();
    for (float top = lowest; top >= gap; top -= kStep) {
        // Tests the band with its gap on both sides: top 200, height 60 and gap 10 check 190 to
        // 270.
        const float covered = Covered({x, top - gap, width, height + 2.0f * gap}, taken);
        if (covered == 0.0f) return top;
        if (covered < bestCovered) {
            best = top;
            bestCovered = covered;
        }
    }
    return best;
}

void MessageBand::Place(const std::vector<Rect>& taken) {
    Rect band = Band();
    band.y = FreeTop(band.x, band.w, band.h, taken, gap);
    RectTransform& rect = RectTransform::Of(gameObject());
    rect.SetAnchors({0.5f, band.y / Canvas::kReferenceSize.y}, {0.5f, band.y / Canvas::kReferenceSize.y});
}

} // namespace pw
