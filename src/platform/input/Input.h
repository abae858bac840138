#pragma once

#include <vector>

#include "platform/runtime/MathTypes.h"

namespace pw {

enum class PointerPhase { Down, Move, Up };

// One pointer event in reference-canvas units (540 x 960, origin top-left, y down). The mouse is
// pointer 0; touches get their own ids.
struct PointerEvent {
    int pointerId = 0;
    PointerPhase phase = PointerPhase::Down;
    Vector2 position;
};

enum class Key { Back, Fullscreen, Other };

// The input state of the current frame, filled by the backend before the frame's updates (the
// desktop from SDL events, the script runner from its commands). Components read it in Update; the
// backend clears the frame's events after the frame, so everything pushed before it stays readable.
// The pointer state here knows nothing of what lies on screen: a component that acts on presses is a
// PointerHandler and hears them from the input router, which gives each press only to the topmost
// thing under it.
class Input final {
public:
    // Forgets this frame's events, presses and releases; held pointers stay down.
    static void EndFrame();
    static void Push(const PointerEvent& event);
    static void PushKey(Key key);
    // Takes a key out of this frame once something on top (an overlay, an alert) has answered it,
    // so the screens below do not act on it as well.
    static void ConsumeKey(Key key);

    static const std::vector<PointerEvent>& PointerEvents();
    static const std::vector<Key>& Keys();
    static bool GetKeyDown(Key key);
    static bool GetMouseButton();
    static bool GetMouseButtonDown();
    static bool GetMouseButtonUp();
    static Vector2 PointerPosition();
    static int TouchCount();

    static void Reset();
};

} // namespace pw
