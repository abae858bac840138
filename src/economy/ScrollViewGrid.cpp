#include "economy/ScrollViewGrid.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioMixer.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"

namespace {

// The strip rests on this 1-based tile after a rebuild.
constexpr int kRestingTile = 6;
// A tile this near the reference point (in canvas units) is fully tinted; the tint fades out to 240.
constexpr float kTintReach = 400.0f;

float Lerp(float a, float b, float f) { return a + (b - a) * std::clamp(f, 0.0f, 1.0f); }

pw::Color Lerp(pw::Color a, pw::Color b, float f) {
    return {Lerp(a.r, b.r, f), Lerp(a.g, b.g, f), Lerp(a.b, b.b, f), Lerp(a.a, b.a, f)};
}

} // namespace

void ScrollViewGrid::Setup(float spacing) {
    selectedID = kRestingTile;
    width_spacing = spacing;
    float tileWidth = 0.0f;
    if (!DisplayedItems.empty() && DisplayedItems.front()) tileWidth = pw::RectTransform::Of(*DisplayedItems.front().Get()).sizeDelta.x;
    width_total = spacing + tileWidth;
    width_slot = tileWidth * 0.5f;
    for (std::size_t i = 0; i < DisplayedItems.size(); ++i) {
        if (pw::GameObject* tile = DisplayedItems[i].Get()) {
            pw::RectTransform& rect = pw::RectTransform::Of(*tile);
            rect.SetAnchors({0, 0.5f}, {0, 0.5f});
            rect.pivot = {0.5f, 0.5f};
            rect.anchoredPosition = {width_total * static_cast<float>(i), 0};
        }
    }
    pw::RectTransform* moving = content.Get();
    if (!moving || DisplayedItems.empty()) return;
    // The scroll view's bounds: the drag may run from the first tile to a few before the last.
    moving->sizeDelta.x = width_total * static_cast<float>(std::max<std::size_t>(DisplayedItems.size(), 3) - 3);
    SetContentX(-InvBar_ReturnItemPosition2(kRestingTile - 1));
}

float ScrollViewGrid::InvBar_ReturnItemPosition2(int index) const {
    if (index < 0 || index >= static_cast<int>(DisplayedItems.size())) return 0.0f;
    pw::GameObject* tile = DisplayedItems[static_cast<std::size_t>(index)].Get();
    return tile ? pw::RectTransform::Of(*tile).anchoredPosition.x : 0.0f;
}

float ScrollViewGrid::ContentX() const { return content ? content->anchoredPosition.x : 0.0f; }

void ScrollViewGrid::SetContentX(float x) {
    if (content) content->anchoredPosition = {x, 0};
}

void ScrollViewGrid::StartMoveTowards(float target) {
    move_.Stop();
    moveTarget_ = target;
    // The player cannot drag against a spin.
    if (pw::ScrollRect* scroll = scrollObject.Get()) {
        scroll->SetVelocity({});
        scroll->SetEnabled(false);
    }
    move_ = StartCoroutine(MoveTowards(target));
}

pw::Task ScrollViewGrid::MoveTowards(float target) {
    snapToItem = false;
    const float start = ContentX();
    float timer = 0.0f;
    float rate = startingSpeed;
    int under = InvBar_ReturnItemGridID();
    while (timer <= 1.0f && ContentX() != target) {
        timer += pw::Time::DeltaTime() * rate;
        rate = Lerp(startingSpeed, endingSpeed, timer);
        SetContentX(Lerp(start, target, timer));
        // A tick for every tile that passes the pointer, slowing with the strip.
        if (const int now = InvBar_ReturnItemGridID(); now != under) {
            under = now;
            pw::AudioMixer::Instance().Play("click", 0.35f);
        }
        co_await pw::NextFrame{};
    }
    move_ = pw::TaskHandle();
    FinishMove();
}

void ScrollViewGrid::FinishMove() {
    move_.Stop();
    move_ = pw::TaskHandle();
    SetContentX(moveTarget_);
    if (pw::ScrollRect* scroll = scrollObject.Get()) scroll->SetEnabled(true);
    moveTowardsCallback.Invoke();
}

int ScrollViewGrid::InvBar_ReturnItemGridID() {
    const int count = static_cast<int>(DisplayedItems.size());
    if (width_total <= 0.0f || count == 0) return selectedID;
    // Tile k rests at x = -width_total * (k - 1); halves go to the even neighbour.
    const int a = static_cast<int>(std::nearbyint(-ContentX() / width_total)) + 1;
    selectedID = a <= 0 ? 1 : std::min(a, count);
    return selectedID;
}

void ScrollViewGrid::InvBar_ScrollStarted() { snapToItem = false; }

void ScrollViewGrid::InvBar_Scrolling() {
    const float x = ContentX();
    const float rest = InvBar_ReturnItemPosition(selectedID);
    if (x < rest - width_slot || x > rest + width_slot) InvBar_ReturnItemGridID();
}

void ScrollViewGrid::InvBar_ScrollEnded() {
    const int a = InvBar_ReturnItemGridID();
    snapToItem = true;
    t = 1.1f;
    contentMovePosX = static_cast<int>(InvBar_ReturnItemPosition(a));
    if (pw::ScrollRect* scroll = scrollObject.Get()) scroll->SetVelocity({});
}

void ScrollViewGrid::Update() {
    if (snapToItem) {
        t -= pw::Time::DeltaTime();
        // Eases in: each frame closes part of the gap, and the last frame lands on the tile.
        SetContentX(t <= 0.0f ? static_cast<float>(contentMovePosX) : Lerp(static_cast<float>(contentMovePosX), ContentX(), t));
        if (t <= 0.0f) snapToItem = false;
    }
    const float x = ContentX();
    for (const auto& ref : DisplayedItems) {
        pw::GameObject* tile = ref.Get();
        if (!tile) continue;
        pw::Image* image = tile->GetComponent<pw::Image>();
        if (!image) continue;
        const float d = std::fabs(pw::RectTransform::Of(*tile).anchoredPosition.x + x);
        image->color = d < kTintReach ? Lerp(unselectedColor, selectedColor, 1.2f - d / 200.0f) : unselectedColor;
    }
}

void ScrollViewGrid::OnDisable() {
    // A glide cut short by leaving the page still lands, so the strip and its callback agree.
    if (move_) FinishMove();
    snapToItem = false;
}

void ScrollViewGrid::RemapReferences(const pw::CloneMap& map) {
    map.Remap(scrollObject);
    map.Remap(content);
    for (auto& item : DisplayedItems) map.Remap(item);
}
