/*
 * Keeps one process-wide record of pointers and keys, which is filled through Push and PushKey and
 * read through the query functions. Events, keys and the pressed and released flags last until
 * EndFrame clears them, while held pointers and the last position carry over. A frame therefore
 * has to push first, then update, then call EndFrame.
 */
#include "platform/input/Input.h"

#include <algorithm>
#include <map>

namespace pw {
namespace {

struct InputState {
    std::vector<PointerEvent> events;
    std::vector<Key> keys;
    // Latest position of each held pointer by id; an entry lives from its Down to its Up.
    std::map<int, Vector2> down;
    Vector2 position;
    bool pressedThisFrame = false;
    bool releasedThisFrame = false;
};

InputState& State() {
    static InputState state;
    return state;
}

} // namespace

void Input::EndFrame() {
    InputState& s = State();
    s.events.clear();
    s.keys.clear();
    s.pressedThisFrame = false;
    s.releasedThisFrame = false;
}

void Input::Push(const PointerEvent& event) {
    InputState& s = State();
    s.events.push_back(event);
    s.position = event.position;
    switch (event.phase) {
    case PointerPhase::Down:
        s.down[event.pointerId] = event.position;
        s.pressedThisFrame = true;
        break;
    case PointerPhase::Move:
        // A mouse hovering with no button down updates only `position`; an entry for it here would
        // make GetMouseButton report a press.
        if (s.down.count(event.pointerId)) s.down[event.pointerId] = event.position;
        break;
    case PointerPhase::Up:
        s.down.erase(event.pointerId);
        s.releasedThisFrame = true;
        break;
    }
}

void Input::PushKey(Key key) { State().keys.push_back(key); }
void Input::ConsumeKey(Key key) { std::erase(State().keys, key); }
const std::vector<PointerEvent>& Input::PointerEvents() { return State().events; }
const std::vector<Key>& Input::Keys() { return State().keys; }

bool Input::GetKeyDown(Key key) {
    const auto& keys = State().keys;
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

bool Input::GetMouseButton() { return !State().down.empty(); }
// A Down and an Up pushed in the same frame set both flags, although no pointer is held any more.
bool Input::GetMouseButtonDown() { return State().pressedThisFrame; }
bool Input::GetMouseButtonUp() { return State().releasedThisFrame; }
Vector2 Input::PointerPosition() { return State().position; }
int Input::TouchCount() { return static_cast<int>(State().down.size()); }
void Input::Reset() { State() = InputState{}; }

} // namespace pw
