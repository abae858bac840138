#pragma once

#include <vector>

#include "platform/runtime/CallbackList.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/MathTypes.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Task.h"

namespace pw {
class GameObject;
class RectTransform;
class ScrollRect;
}

// The spin's strip: a row of equal tiles on `content` that the player can drag, that snaps to the
// nearest tile when let go, and that a spin glides to a chosen tile. Tile k (1-based) sits under the
// reference point (the strip's middle) when the content's x is -width_total * (k - 1); tiles near the
// middle are tinted towards selectedColor.
class ScrollViewGrid final : public pw::ComponentOf<ScrollViewGrid> {
public:
    bool snapToItem = false;
    float t = 0.0f;
    int selectedID = 1;
    int contentMovePosX = 0;
    pw::Ref<pw::ScrollRect> scrollObject;
    pw::Ref<pw::RectTransform> content;
    pw::Color selectedColor{1, 1, 1, 1};
    pw::Color unselectedColor{0.6f, 0.6f, 0.6f, 1};
    std::vector<pw::Ref<pw::GameObject>> DisplayedItems;
    float width_total = 0.0f;
    float width_slot = 0.0f;
    float width_spacing = 0.0f;
    float startingSpeed = 0.9f;
    float endingSpeed = 0.15f;
    pw::CallbackList<> moveTowardsCallback;

    // Lays the tiles out in a row `spacing` apart and measures them; the strip rests on tile 6.
    void Setup(float spacing);
    // Glides the content's x to `target`, slowing from startingSpeed to endingSpeed, then runs
    // moveTowardsCallback.
    void StartMoveTowards(float target);
    bool IsMoving() const { return static_cast<bool>(move_); }
    // Ends a glide at once, at its target, with its callback.
    void FinishMove();
    // Anchored x of the tile at 0-based `index` (0 when there is none).
    float InvBar_ReturnItemPosition2(int index) const;
    // Content x that puts 1-based tile `index` under the reference point.
    float InvBar_ReturnItemPosition(int index) const { return -width_total * static_cast<float>(index - 1); }
    // The 1-based tile nearest the reference point, clamped to the strip.
    int InvBar_ReturnItemGridID();
    void InvBar_ScrollStarted();
    void InvBar_Scrolling();
    void InvBar_ScrollEnded();
    float ContentX() const;
    void SetContentX(float x);

    void Update() override;
    void OnDisable() override;
    void RemapReferences(const pw::CloneMap& map) override;

private:
    pw::Task MoveTowards(float target);

    pw::TaskHandle move_;
    float moveTarget_ = 0.0f;
};
