/*
 * Drives a frame by running hooks, posted calls, component callbacks, tasks, screen changes and
 * destroys in a fixed order. Step works on a snapshot of the active components and checks their
 * state again before each callback. Game code runs through Dispatch, so a standard exception ends
 * that one call and not the frame. Destroyed objects and components wait in queues that own them
 * until FlushDestroys, which keeps raw pointers usable until then.
 */
#include "platform/runtime/Engine.h"

#include <algorithm>

#include "platform/runtime/DataError.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Scene.h"
#include "platform/runtime/SceneManager.h"
#include "platform/runtime/TaskScheduler.h"
#include "platform/runtime/Time.h"
#include "platform/runtime/UIEventBus.h"

namespace pw {

Engine& Engine::Instance() {
    static Engine engine;
    return engine;
}

void Engine::CollectActive(std::vector<Component*>& out) const {
    out.clear();
    // Persistent objects come first, so their components start and update before those of the
    // active screen.
    for (Scene* scene : {&SceneManager::PersistentScene(), &SceneManager::ActiveScene()}) {
        for (const auto& root : scene->RootObjects()) root->CollectActive(out);
    }
}

void Engine::Step(float unscaledDeltaSeconds) {
    Time::BeginFrame(unscaledDeltaSeconds);
    RunHooks(FrameStage::BeforeUpdate);
    // Taken out before running, so a call posted by one of these waits for the next frame instead
    // of growing the list being walked.
    auto posted = std::move(posted_);
    posted_.clear();
    for (auto& call : posted) Dispatch("platform answer", call);

    // Components are only freed in FlushDestroys, so the raw pointers of this snapshot stay valid
    // for the frame; destroyed or disabled ones are skipped by the checks below.
    std::vector<Component*>& active = scratch_;
    // Components added after this point are not in the snapshot and get their Start in the next
    // frame.
    CollectActive(active);
    for (Component* c : active) {
        if (c->started_ || !c->IsActiveAndEnabled()) continue;
        // Set before the call, so a Start that throws is not tried again.
        c->started_ = true;
        Dispatch("Start", [&] { c->Start(); });
    }
    for (Component* c : active) {
        // A component enabled after the Start pass went by it has not started yet, so it gets no
        // Update this frame.
        if (c->started_ && c->IsActiveAndEnabled()) Dispatch("Update", [&] { c->Update(); });
    }
    for (Component* c : active) {
        if (c->started_ && c->IsActiveAndEnabled()) Dispatch("LateUpdate", [&] { c->LateUpdate(); });
    }
    TaskScheduler::Instance().Tick();
    SceneManager::ApplyPendingLoad();
    FlushDestroys();
    RunHooks(FrameStage::EndOfFrame);
}

void Engine::SetFocus(bool hasFocus) {
    // Stored before the callbacks, so HasFocus already gives the new value inside them.
    hasFocus_ = hasFocus;
    std::vector<Component*> active;
    CollectActive(active);
    for (Component* c : active) {
        if (c->IsActiveAndEnabled()) Dispatch("OnApplicationFocus", [&] { c->OnApplicationFocus(hasFocus); });
    }
}

void Engine::QueueDestroy(std::shared_ptr<GameObject> object) { destroyedObjects_.push_back(std::move(object)); }
void Engine::QueueDestroy(std::shared_ptr<Component> component) { destroyedComponents_.push_back(std::move(component)); }

void Engine::FlushDestroys() {
    // Hooks may destroy more; loop until nothing new shows up.
    while (!destroyedObjects_.empty() || !destroyedComponents_.empty()) {
        // Moved out so hooks can queue further destroys without disturbing this loop; the outer
        // loop picks those up.
        auto components = std::move(destroyedComponents_);
        destroyedComponents_.clear();
        for (auto& c : components) {
            // The owner is null if the object was freed while its component was still queued.
            if (c->gameObject_) c->gameObject_->RemoveDestroyedComponent(c.get());
        }
        auto objects = std::move(destroyedObjects_);
        destroyedObjects_.clear();
        for (auto& o : objects) o->RunPendingDestroys();
    }
}

void Engine::Post(std::function<void()> call) { posted_.push_back(std::move(call)); }

Engine::HookId Engine::AddFrameHook(FrameStage stage, std::function<void()> hook) {
    hooks_.push_back(Hook{++lastHook_, stage, std::move(hook)});
    return lastHook_;
}

void Engine::RemoveFrameHook(HookId id) {
    std::erase_if(hooks_, [id](const Hook& h) { return h.id == id; });
}

void Engine::RunHooks(FrameStage stage) {
    // Runs over a copy, so a hook may add or remove hooks, itself included; the change counts from
    // the next run.
    const auto hooks = hooks_;
    for (const Hook& h : hooks) {
        if (h.stage == stage) Dispatch("frame hook", h.run);
    }
}

void Engine::Reset() {
    FlushDestroys();
    SceneManager::Reset();
    // A second pass for what the scene reset or its hooks queued.
    FlushDestroys();
    TaskScheduler::Instance().Clear();
    // lastHook_ is not restarted, so an id kept from before cannot remove a hook added later.
    hooks_.clear();
    posted_.clear();
    hasFocus_ = false;
    Time::Reset();
    UIEventBus::RemoveAllListeners();
    UIEventBus::ClearSent();
}

} // namespace pw
