#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/Task.h"

namespace pw {

class Component;

// Runs the frame tasks and delayed calls of every component, once per frame after LateUpdate.
// Before resuming or firing anything it re-checks the owner: a task or call whose component was
// destroyed, or whose object is inactive, ends instead of running.
class TaskScheduler final {
public:
    static TaskScheduler& Instance();

    // Registers the task under its owner and runs its first step at once.
    TaskHandle Start(const std::shared_ptr<TaskState>& task, std::weak_ptr<Component> owner);
    void StopAll(const Component* owner);

    void Invoke(std::weak_ptr<Component> owner, std::string name, double delaySeconds, double repeatSeconds,
                std::function<void()> call);
    void CancelInvoke(const Component* owner, const std::string& name);
    bool IsInvoking(const Component* owner, const std::string& name) const;

    void Tick();
    std::size_t RunningTaskCount() const { return tasks_.size(); }
    void Clear();

private:
    struct DelayedCall {
        std::weak_ptr<Component> owner;
        const Component* ownerKey;
        std::string name;
        double due;
        double repeat;
        std::function<void()> call;
        bool cancelled = false;
    };

    static bool OwnerAlive(const std::weak_ptr<Component>& owner);
    void Resume(const std::shared_ptr<TaskState>& task);

    std::vector<std::shared_ptr<TaskState>> tasks_;
    std::vector<std::shared_ptr<DelayedCall>> calls_;
};

} // namespace pw
