#pragma once

#include <vector>

#include "platform/gfx/Renderer.h"
#include "platform/runtime/Component.h"

namespace pw {

// Keeps a banner or a toast where no control sits. The message spans a horizontal band of the
// canvas; while it is shown it stays in the lowest band (just above a bottom navigation bar, where
// a player expects messages) that holds no control and no other message, and moves when the screen
// beneath changes so that a control comes under it or a free band opens while it covers one. Taps pass through the whole message, so even
// on a screen with no free band left it never swallows one.
//
// The object sits directly on a canvas with a fixed size; its vertical anchor is the band's top,
// so a view's show and hide animations on the same object still move it from there.
class MessageBand final : public ComponentOf<MessageBand> {
public:
    // Space kept from the controls around the band and from the canvas edges.
    float gap = 6.0f;

    void Awake() override;
    void OnEnable() override;
    void LateUpdate() override;

    // The band's rectangle on the canvas.
    Rect Band() const;
    // The top of the lowest band of this height, between `gap` from the canvas top and `gap` from
    // its bottom, that meets none of `taken` horizontally over [x, x + width]; with none free, the
    // one that covers the least of them.
    static float FreeTop(float x, float width, float height, const std::vector<Rect>& taken, float gap);

private:
    // The canvas rectangles of the controls and other messages shown now.
    std::vector<Rect> Taken() const;
    // Moves the band to the lowest place free of `taken` (or the one it covers least).
    void Place(const std::vector<Rect>& taken);

};

} // namespace pw
