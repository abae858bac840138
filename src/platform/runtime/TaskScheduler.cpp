/*
 * Polls suspended tasks and then timed calls on each Tick. StopAll and CancelInvoke just set
 * flags, and Tick erases flagged entries after each loop, so indexes stay valid while callbacks
 * run. Entries added meanwhile are appended behind the count taken before the loop and wait for
 * the next Tick.
 */
#include "platform/runtime/TaskScheduler.h"

#include <algorithm>

#include "platform/runtime/Component.h"
#include "platform/runtime/DataError.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Time.h"

namespace pw {

TaskScheduler& TaskScheduler::Instance() {
    static TaskScheduler scheduler;
    return scheduler;
}

bool TaskScheduler::OwnerAlive(const std::weak_ptr<Component>& owner) {
    const auto c = owner.lock();
    return c && !c->IsDestroyed() && c->gameObject().activeInHierarchy();
}

TaskHandle TaskScheduler::Start(const std::shared_ptr<TaskState>& task, std::weak_ptr<Component> owner) {
    // Set before the first step, because a task awaited during that step inherits this owner.
    task->owner = std::move(owner);
    // Added before it runs, so a parent stands ahead of the children it awaits. A child that ends
    // during Tick is therefore noticed by its parent on the next Tick.
    tasks_.push_back(task);
    Resume(task);
    return TaskHandle(task);
}

void TaskScheduler::Resume(const std::shared_ptr<TaskState>& task) {
    // The old wait is cleared before resuming, since the coroutine may store its next one during
    // the resume; clearing afterwards would erase it.
    task->ready = nullptr;
    task->child.reset();
    task->coroutine.resume();
    // A finished coroutine stays suspended at its final point, so its frame is freed here. Nulling
    // the handle keeps ~TaskState from destroying it twice.
    if (task->done && task->coroutine) {
        task->coroutine.destroy();
        task->coroutine = nullptr;
    }
}

void TaskScheduler::StopAll(const Component* owner) {
    for (auto& t : tasks_) {
        // Tasks whose owner has expired are stopped as well, whichever component was passed.
        if (t->owner.lock().get() == owner || t->owner.expired()) t->stopped = true;
    }
    for (auto& c : calls_) {
        if (c->ownerKey == owner) c->cancelled = true;
    }
}

// The due time is in scaled seconds and a negative delay counts as zero. A repeat of zero or less
// makes the call fire once.
void TaskScheduler::Invoke(std::weak_ptr<Component> owner, std::string name, double delaySeconds, double repeatSeconds,
                           std::function<void()> call) {
    // Taken before owner is moved from. The raw pointer serves for comparison and is not
    // dereferenced here.
    const Component* key = owner.lock().get();
    calls_.push_back(std::make_shared<DelayedCall>(DelayedCall{std::move(owner), key, std::move(name),
                                                               Time::TimeSinceStart() + std::max(0.0, delaySeconds),
                                                               repeatSeconds, std::move(call)}));
}

void TaskScheduler::CancelInvoke(const Component* owner, const std::string& name) {
    for (auto& c : calls_) {
        // An empty name cancels all of this owner's calls.
        if (c->ownerKey == owner && (name.empty() || c->name == name)) c->cancelled = true;
    }
}

bool TaskScheduler::IsInvoking(const Component* owner, const std::string& name) const {
    return std::any_of(calls_.begin(), calls_.end(), [&](const auto& c) {
        return !c->cancelled && c->ownerKey == owner && c->name == name;
    });
}

void TaskScheduler::Tick() {
    // Tasks started during this pass run their first step at once and are checked from the next frame.
    const std::size_t count = tasks_.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Held by value, because a resumed task can start others and make the vector reallocate.
        const std::shared_ptr<TaskState> task = tasks_[i];
        if (task->done || task->stopped) continue;
        if (!OwnerAlive(task->owner)) {
            task->stopped = true;
            continue;
        }
        if (task->ready && task->ready()) Resume(task);
    }
    std::erase_if(tasks_, [](const auto& t) { return t->done || t->stopped; });

    const double now = Time::TimeSinceStart();
    const std::size_t callCount = calls_.size();
    for (std::size_t i = 0; i < callCount; ++i) {
        const std::shared_ptr<DelayedCall> call = calls_[i];
        if (call->cancelled || call->due > now) continue;
        // The owner is checked again right before firing: it may have gone since the call was made.
        if (!OwnerAlive(call->owner)) {
            call->cancelled = true;
            continue;
        }
        // The next due time builds on the previous one, so late frames cause no drift: due 2.0
        // with repeat 0.5, fired at 2.3, is next due at 2.5. Updating before the call lets the
        // callback cancel its own repetition for good.
        if (call->repeat > 0.0) call->due += call->repeat;
        else call->cancelled = true;
        Dispatch("delayed call", [&] { call->call(); });
    }
    std::erase_if(calls_, [](const auto& c) { return c->cancelled; });
}

void TaskScheduler::Clear() {
    // Empties both lists at once, so it belongs outside Tick, whose loops rely on a count taken
    // beforehand.
    tasks_.clear();
    calls_.clear();
}

} // namespace pw
