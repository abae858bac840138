/*
 * In LateUpdate the label's position is worked out afresh: the sampled particles are averaged, the
 * average is projected to the screen, and the label is centred over that point and clamped to the
 * canvas. The sample buffer is a member and is reused from frame to frame.
 */
#include "modes/CloudLabel.h"

#include <algorithm>
#include <span>

#include "platform/gfx/Camera.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/RectTransform.h"

void CloudLabel::LateUpdate() {
    pw::RectTransform* rect = label.Get();
    if (!rect) return;
    const pw::ParticleSystem* smoke = cloud.Get();
    const pw::Camera* eye = camera.Get();
    // A missing cloud or camera counts as no particles, which hides the label and also keeps the
    // division by n below from dividing by zero.
    const int n = smoke && eye ? smoke->GetParticles(std::span<pw::Particle>(sample_)) : 0;
    if (n == 0) {
        rect->gameObject().SetActive(false);
        return;
    }
    pw::Vector3 middle{0, 0, 0};
    for (int i = 0; i < n; ++i) {
        middle.x += sample_[i].position.x;
        middle.y += sample_[i].position.y;
    }
    middle.x /= static_cast<float>(n);
    middle.y /= static_cast<float>(n);
    const pw::Vector3 screen = eye->WorldToScreenPoint(middle);
    const pw::Vector2 size = rect->sizeDelta;
    const pw::Vector2 canvas = pw::kReferenceCanvas;
    // The sides allow half a label of slack: a label 200 wide stays shown until the cloud's middle
    // is 100 past the edge. Top and bottom allow none.
    const bool inView = screen.x > -size.x * 0.5f && screen.x < canvas.x + size.x * 0.5f && screen.y > 0.0f && screen.y < canvas.y;
    rect->gameObject().SetActive(inView);
    // Kept wholly inside the canvas, so the name is never cut off at an edge.
    const float x = std::clamp(screen.x - size.x * 0.5f, 0.0f, canvas.x - size.x);
    // The label must fit between topMargin and the canvas bottom, as std::clamp needs ordered
    // bounds.
    const float y = std::clamp(screen.y - lift - size.y * 0.5f, topMargin, canvas.y - size.y);
    rect->anchoredPosition = {x, y};
}

void CloudLabel::RemapReferences(const pw::CloneMap& map) {
    map.Remap(cloud);
    map.Remap(camera);
    map.Remap(label);
}
