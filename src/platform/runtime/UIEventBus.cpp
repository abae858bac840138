/*
 * Sends named events through one process-wide listener list, logging and recording each before it
 * is delivered.
 */
#include "platform/runtime/UIEventBus.h"


#include "platform/runtime/Debug.h"

namespace pw {
namespace {

struct Bus {
    CallbackList<const std::string&> listeners;
    std::vector<std::string> sent;
};

Bus& TheBus() {
    static Bus bus;
    return bus;
}

} // namespace

void UIEventBus::Send(std::string_view name) {
    Bus& bus = TheBus();
    std::string event(name);
    // Recorded before delivery, so if a listener to "A" sends "B", the record reads A, B.
    bus.sent.push_back(event);
    Debug::Log("UIEvent: " + event);
    bus.listeners.Invoke(event);
}

UIEventBus::Id UIEventBus::AddListener(std::string_view name, Listener listener) {
    // The filter is copied because the view's text may be gone by the time an event arrives. Each
    // wrapper compares names itself, with case mattering.
    std::string filter(name);
    return TheBus().listeners.AddListener([filter, listener = std::move(listener)](const std::string& event) {
        if (filter.empty() || filter == event) listener(event);
    });
}

void UIEventBus::RemoveListener(Id id) { TheBus().listeners.RemoveListener(id); }
void UIEventBus::RemoveAllListeners() { TheBus().listeners.RemoveAllListeners(); }
const std::vector<std::string>& UIEventBus::Sent() { return TheBus().sent; }
void UIEventBus::ClearSent() { TheBus().sent.clear(); }

} // namespace pw
