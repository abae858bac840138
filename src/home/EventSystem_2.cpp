#include "home/EventSystem_2.h"

#include "platform/input/Input.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/UIRoot.h"

void EventSystem_2::Update() {
    for (const pw::PointerEvent& event : pw::Input::PointerEvents()) {
        if (event.phase == pw::PointerPhase::Down && pressedPointer_ < 0) {
            pw::Rect rect;
            if (!pw::UIRoot::ScreenRectOf(gameObject(), rect)) continue;
            const bool inside = event.position.x >= rect.x && event.position.x < rect.x + rect.w &&
                                event.position.y >= rect.y && event.position.y < rect.y + rect.h;
            if (!inside) continue;
            pressedPointer_ = event.pointerId;
            PointerDown.Invoke();
        } else if (event.phase == pw::PointerPhase::Up && event.pointerId == pressedPointer_) {
            pressedPointer_ = -1;
            PointerUp.Invoke();
        }
    }
}
