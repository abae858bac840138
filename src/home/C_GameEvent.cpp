#include "home/C_GameEvent.h"

#include <algorithm>

#include "home/C_GameEventListener.h"
#include "platform/runtime/Resources.h"

PW_REGISTER_ASSET(C_GameEvent);

void C_GameEvent::Invoke() {
    // A response may enable or disable listeners (its own or others'); walking a copy keeps the
    // walk valid, and one taken off the list meanwhile is no longer raised.
    const std::vector<pw::Ref<C_GameEventListener>> snapshot = listeners;
    for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it) {
        C_GameEventListener* listener = it->Get();
        if (!listener) continue;
        if (std::find(listeners.begin(), listeners.end(), *it) == listeners.end()) continue;
        listener->OnEventRaised();
    }
}

void C_GameEvent::RegisterListener(C_GameEventListener& listener) { listeners.emplace_back(&listener); }

void C_GameEvent::UnregisterListener(C_GameEventListener& listener) {
    const pw::Ref<C_GameEventListener> target(&listener);
    const auto it = std::find(listeners.begin(), listeners.end(), target);
    if (it != listeners.end()) listeners.erase(it);
}
