/*
 * Moves a content rectangle inside a viewport by dragging and then by its own momentum. BeginDrag
 * notes where pointer and content were, Drag places the content from those two points, and
 * LateUpdate measures the speed meanwhile and uses it after EndDrag to glide, spring back or stop.
 * Offset is the shared bounds check, giving the correction that brings the content back inside.
 * Moves end in SetContentPosition, which leaves a locked axis alone.
 */
#include "platform/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "platform/runtime/GameObject.h"
#include "platform/runtime/Time.h"

namespace pw {
namespace {

// How far an elastic view lets itself be pulled past its edge: the pull grows ever more slowly.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0.0f) return 0.0f;
    // Approaches viewSize without reaching it: in a view of 400, a pull of 100 yields about 48 and
    // one of 400 about 142.
    return (1.0f - 1.0f / (std::abs(overStretching) * 0.55f / viewSize + 1.0f)) * viewSize * (overStretching < 0 ? -1.0f : 1.0f);
}

// A critically damped spring towards `target` that arrives in about `smoothTime` seconds.
float SmoothDamp(float current, float target, float& speed, float smoothTime, float dt) {
    // Keeps the division below finite when the time is zero.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (speed + omega * change) * dt;
    speed = (speed - omega * temp) * exp;
    float result = target + (change + temp) * exp;
    // Never overshoot the target.
    if ((target - current > 0.0f) == (result > target)) {
        result = target;
        speed = 0.0f;
    }
    return result;
}

// For a view of 400 starting at 0 and content of 1000, the start may lie from -600 to 0: at 30 the
// result is -30, at -700 it is 100.
float AxisOffset(float contentStart, float contentSize, float viewStart, float viewSize) {
    // A short content rests against the start edge.
    const float low = viewStart + std::min(0.0f, viewSize - contentSize);
    const float high = viewStart;
    return std::clamp(contentStart, low, high) - contentStart;
}

} // namespace

// Canvas units per unit of the content; pointer and viewport distances are divided by it before
// they reach anchoredPosition. A zero size gives 1, since there is nothing to divide by.
Vector2 ScrollRect::ContentScale() const {
    const Rect r = content->CanvasRect();
    const Rect own = content->Space().rect;
    return {own.w != 0.0f ? r.w / own.w : 1.0f, own.h != 0.0f ? r.h / own.h : 1.0f};
}

// Judges the content as if it had already moved by delta, so a move can be tested before it is
// made.
Vector2 ScrollRect::Offset(Vector2 delta) const {
    if (!content || movementType == ScrollMovement::Unrestricted) return {};
    const auto* viewport = gameObject().GetComponent<RectTransform>();
    if (!viewport) return {};
    const Rect view = viewport->CanvasRect();
    const Rect c = content->CanvasRect();
    const Vector2 scale = ContentScale();
    Vector2 offset;
    if (horizontal && scale.x != 0.0f) offset.x = AxisOffset(c.x + delta.x * scale.x, c.w, view.x, view.w) / scale.x;
    if (vertical && scale.y != 0.0f) offset.y = AxisOffset(c.y + delta.y * scale.y, c.h, view.y, view.h) / scale.y;
    return offset;
}

void ScrollRect::SetContentPosition(Vector2 position) {
    if (!horizontal) position.x = content->anchoredPosition.x;
    if (!vertical) position.y = content->anchoredPosition.y;
    content->anchoredPosition = position;
}

void ScrollRect::ScrollToStart() {
    if (!content) return;
    const auto* viewport = gameObject().GetComponent<RectTransform>();
    if (!viewport) return;
    const Rect view = viewport->CanvasRect();
    const Rect c = content->CanvasRect();
    const Vector2 scale = ContentScale();
    Vector2 p = content->anchoredPosition;
    if (horizontal && scale.x != 0.0f) p.x += (view.x - c.x) / scale.x;
    if (vertical && scale.y != 0.0f) p.y += (view.y - c.y) / scale.y;
    SetContentPosition(p);
    velocity_ = {};
}

void ScrollRect::BeginDrag(Vector2 pointer) {
    if (!content || !IsActiveAndEnabled()) return;
    dragging_ = true;
    velocity_ = {};
    // Drag measures from these start points rather than from the last frame, so the rubber
    // resistance does not add up and pulling back retraces the same path.
    dragStartPointer_ = pointer;
    dragStartContent_ = content->anchoredPosition;
    previousPosition_ = content->anchoredPosition;
    onDragBegin.Invoke(pointer);
}

void ScrollRect::Drag(Vector2 pointer) {
    if (!dragging_ || !content) return;
    const Vector2 scale = ContentScale();
    const Vector2 moved = pointer - dragStartPointer_;
    Vector2 position{dragStartContent_.x + (scale.x != 0.0f ? moved.x / scale.x : 0.0f),
                     dragStartContent_.y + (scale.y != 0.0f ? moved.y / scale.y : 0.0f)};
    const Vector2 offset = Offset(position - content->anchoredPosition);
    // This puts the content on the edge; elastic movement then gives part of the pull back. At
    // scale 1 with the edge at 0, a drag to 100 in a view of 400 becomes 0 and then about 48.
    position = position + offset;
    if (movementType == ScrollMovement::Elastic) {
        const Rect view = gameObject().GetComponent<RectTransform>()->Space().rect;
        if (offset.x != 0.0f) position.x -= RubberDelta(offset.x, view.w);
        if (offset.y != 0.0f) position.y -= RubberDelta(offset.y, view.h);
    }
    SetContentPosition(position);
    onDragging.Invoke(pointer);
}

void ScrollRect::EndDrag(Vector2 pointer) {
    if (!dragging_) return;
    dragging_ = false;
    onDragEnd.Invoke(pointer);
}

void ScrollRect::OnDisable() {
    dragging_ = false;
    velocity_ = {};
}

void ScrollRect::LateUpdate() {
    if (!content) return;
    const float dt = Time::UnscaledDeltaTime();
    if (dt <= 0.0f) return;
    Vector2 position = content->anchoredPosition;
    if (dragging_) {
        if (inertia) {
            const Vector2 frameVelocity = (position - previousPosition_) * (1.0f / dt);
            // Smooths the speed over several frames, so that one jerky frame before the release
            // does not decide the glide; the cap stops a frame longer than 0.1 seconds from
            // overshooting.
            const float k = std::min(1.0f, dt * 10.0f);
            velocity_ = velocity_ + (frameVelocity - velocity_) * k;
        }
        previousPosition_ = position;
        return;
    }
    const Vector2 offset = Offset({});
    if (offset == Vector2{} && velocity_ == Vector2{}) {
        previousPosition_ = position;
        return;
    }
    const auto settle = [&](float& pos, float& speed, float off) {
        if (movementType == ScrollMovement::Elastic && off != 0.0f) {
            const float target = pos + off;
            pos = SmoothDamp(pos, target, speed, elasticity, dt);
            // Crawling the last hair of the way would leave it out of bounds for many frames.
            if (std::abs(speed) < 1.0f) {
                speed = 0.0f;
                pos = target;
            }
        } else if (inertia) {
            // The power makes the slowing independent of the frame rate: at a rate of 0.25 the
            // speed halves in half a second, in one step or in many.
            speed *= std::pow(decelerationRate, dt);
            if (std::abs(speed) < 1.0f) speed = 0.0f;
            pos += speed * dt;
        } else {
            speed = 0.0f;
        }
    };
    if (horizontal) settle(position.x, velocity_.x, offset.x);
    else velocity_.x = 0.0f;
    if (vertical) settle(position.y, velocity_.y, offset.y);
    else velocity_.y = 0.0f;
    // A glide can cross the edge within this frame, so the new position is checked before it is
    // written.
    if (movementType == ScrollMovement::Clamped) position = position + Offset(position - content->anchoredPosition);
    SetContentPosition(position);
    previousPosition_ = content->anchoredPosition;
}

} // namespace pw
