#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/CallbackList.h"

namespace pw {

// Named events for the UI framework. Screens wire listeners by name; every sent event is also kept
// in a record that tests read.
class UIEventBus final {
public:
    using Listener = std::function<void(const std::string&)>;
    using Id = CallbackList<const std::string&>::Id;

    static void Send(std::string_view name);
    // Listens to one event name; an empty name listens to every event.
    static Id AddListener(std::string_view name, Listener listener);
    static void RemoveListener(Id id);
    static void RemoveAllListeners();

    static const std::vector<std::string>& Sent();
    static void ClearSent();
};

} // namespace pw
