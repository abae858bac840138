/*
 * Switches a component on and off with its lifecycle hooks, and hands its coroutines and delayed
 * calls to the shared TaskScheduler. Hooks run here only while the object is active in the
 * hierarchy, and enabledCalled_ keeps OnEnable and OnDisable strictly paired.
 */
#include "platform/runtime/Component.h"

#include "platform/runtime/DataError.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/TaskScheduler.h"

namespace pw {

Transform& Component::transform() const { return gameObject_->transform(); }

const std::string& Component::Name() const {
    // Static because the name is returned by reference; StartCoroutine's warning can ask for it
    // with no object attached.
    static const std::string detached = "(no object)";
    return gameObject_ ? gameObject_->name : detached;
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (destroyed_ || !gameObject_ || !gameObject_->activeInHierarchy()) return;
    if (enabled && !enabledCalled_) {
        if (!awoken_) {
            awoken_ = true;
            Dispatch("Awake", [&] { Awake(); });
        }
        // Set before the hook runs, so an OnEnable that calls SetEnabled(false) finds it true and
        // gets its OnDisable.
        enabledCalled_ = true;
        Dispatch("OnEnable", [&] { OnEnable(); });
    } else if (!enabled && enabledCalled_) {
        enabledCalled_ = false;
        Dispatch("OnDisable", [&] { OnDisable(); });
    }
}

bool Component::IsActiveAndEnabled() const {
    return !destroyed_ && enabled_ && gameObject_ && gameObject_->activeInHierarchy();
}

TaskHandle Component::StartCoroutine(Task task) {
    if (!task.State()) return {};
    if (!gameObject_ || !gameObject_->activeInHierarchy() || destroyed_) {
        Debug::LogWarning("Coroutine couldn't be started because the game object '" + Name() + "' is inactive");
        return {};
    }
    // shared_from_this needs the component to be owned by a shared_ptr already, and throws
    // otherwise.
    auto self = std::static_pointer_cast<Component>(shared_from_this());
    return TaskScheduler::Instance().Start(task.State(), self);
}

void Component::StopAllCoroutines() { TaskScheduler::Instance().StopAll(this); }

// A repeat of -1 comes from Invoke, a given interval from InvokeRepeating; CancelInvoke and
// IsInvoking find the call by its name.
void Component::InvokeCall(const std::string& name, double seconds, double repeat, std::function<void()> call) {
    auto self = std::static_pointer_cast<Component>(shared_from_this());
    TaskScheduler::Instance().Invoke(self, name, seconds, repeat, std::move(call));
}

void Component::CancelInvoke(const std::string& name) { TaskScheduler::Instance().CancelInvoke(this, name); }
void Component::CancelInvoke() { TaskScheduler::Instance().CancelInvoke(this, ""); }
bool Component::IsInvoking(const std::string& name) const { return TaskScheduler::Instance().IsInvoking(this, name); }

} // namespace pw
