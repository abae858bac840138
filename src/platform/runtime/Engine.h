#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace pw {

class Component;
class GameObject;

enum class FrameStage {
    BeforeUpdate,  // input, web replies: what the frame's updates should see
    EndOfFrame,    // after destroys: flushing stores
};

// The frame loop as one step function that a backend calls once per frame. Its order is fixed:
// input and platform polls -> Start of new components -> Update -> LateUpdate -> frame tasks and
// delayed calls -> screen switch -> destroys -> end-of-frame hooks.
class Engine final {
public:
    static Engine& Instance();

    void Step(float unscaledDeltaSeconds);
    // Focus changes reach every active component at once, between frames.
    void SetFocus(bool hasFocus);
    bool HasFocus() const { return hasFocus_; }

    void QueueDestroy(std::shared_ptr<GameObject> object);
    void QueueDestroy(std::shared_ptr<Component> component);

    // Runs a platform answer on the main thread at the start of the next frame.
    void Post(std::function<void()> call);

    using HookId = int;
    HookId AddFrameHook(FrameStage stage, std::function<void()> hook);
    void RemoveFrameHook(HookId id);

    // Empties every screen, task and hook, and restarts the clocks (tests; quitting).
    void Reset();

private:
    void CollectActive(std::vector<Component*>& out) const;
    void RunHooks(FrameStage stage);
    void FlushDestroys();

    struct Hook {
        HookId id;
        FrameStage stage;
        std::function<void()> run;
    };

    std::vector<std::shared_ptr<GameObject>> destroyedObjects_;
    std::vector<std::shared_ptr<Component>> destroyedComponents_;
    std::vector<Hook> hooks_;
    std::vector<std::function<void()>> posted_;
    HookId lastHook_ = 0;
    bool hasFocus_ = false;
    std::vector<Component*> scratch_;
};

} // namespace pw
