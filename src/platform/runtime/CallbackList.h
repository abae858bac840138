#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/runtime/DataError.h"

namespace pw {

// The wiring an editor would set on a component: a list of callbacks that the component invokes.
// Adding or removing listeners while the list is being invoked is well-defined: a listener added
// during an invocation first runs on the next one; a removed one does not run again.
template <class... Args>
class CallbackList final {
public:
    using Callback = std::function<void(Args...)>;
    using Id = std::uint64_t;

    CallbackList() = default;
    // A copy (a component copied from an object template) gets a list of its own: wiring the copy
    // must not rewire the template or the other copies.
    CallbackList(const CallbackList& other)
        : entries_(std::make_shared<std::vector<Entry>>(*other.entries_)), lastId_(other.lastId_) {}
    CallbackList& operator=(const CallbackList& other) {
        if (this != &other) {
            entries_ = std::make_shared<std::vector<Entry>>(*other.entries_);
            lastId_ = other.lastId_;
        }
        return *this;
    }
    CallbackList(CallbackList&&) noexcept = default;
    CallbackList& operator=(CallbackList&&) noexcept = default;

    Id AddListener(Callback callback) {
        const Id id = ++lastId_;
        entries_->push_back(Entry{id, std::make_shared<Callback>(std::move(callback))});
        return id;
    }

    void RemoveListener(Id id) {
        auto& list = *entries_;
        for (auto it = list.begin(); it != list.end(); ++it) {
            if (it->id == id) {
                list.erase(it);
                return;
            }
        }
    }

    void RemoveAllListeners() { entries_->clear(); }
    std::size_t Count() const { return entries_->size(); }
    bool Empty() const { return entries_->empty(); }

    // Each callback runs behind the dispatch boundary, so one failing listener does not stop the rest.
    void Invoke(Args... args) const {
        const std::vector<Entry> snapshot = *entries_;
        for (const Entry& entry : snapshot) {
            if (!Contains(entry.id)) continue;
            Dispatch("callback", [&] { (*entry.callback)(args...); });
        }
    }

private:
    struct Entry {
        Id id;
        std::shared_ptr<Callback> callback;
    };

    bool Contains(Id id) const {
        for (const Entry& e : *entries_) if (e.id == id) return true;
        return false;
    }

    std::shared_ptr<std::vector<Entry>> entries_ = std::make_shared<std::vector<Entry>>();
    Id lastId_ = 0;
};

} // namespace pw
