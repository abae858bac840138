#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/runtime/Object.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Task.h"

namespace pw {

class GameObject;
class Transform;

// Maps originals to their copies while an object template is copied, so references inside the copied
// subtree can be pointed at the copies.
class CloneMap final {
public:
    void Add(const Object* original, const std::shared_ptr<Object>& copy) { map_[original] = copy; }
    template <class T>
    void Remap(Ref<T>& ref) const {
        T* target = ref.Get();
        if (!target) return;
        const auto it = map_.find(target);
        if (it != map_.end()) ref = Ref<T>(std::static_pointer_cast<T>(it->second));
    }

private:
    std::unordered_map<const Object*, std::shared_ptr<Object>> map_;
};

// Behaviour attached to a scene object. The runtime calls the lifecycle hooks in a fixed order:
// Awake when created on an active object (or when it first becomes active), OnEnable/OnDisable as it
// becomes active or inactive in the hierarchy, Start before its first Update, Update and LateUpdate
// every frame, OnDestroy at the frame end after Destroy.
class Component : public Object {
public:
    Component() = default;
    Component(const Component& other) : Object(other), enabled_(other.enabled_) {}
    ~Component() override = default;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    const std::string& Name() const override;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled and on an object that is active in the hierarchy.
    bool IsActiveAndEnabled() const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}

    // Frame tasks owned by this component; they end when it is destroyed or its object deactivated.
    TaskHandle StartCoroutine(Task task);
    void StopCoroutine(TaskHandle& handle) { handle.Stop(); }
    void StopAllCoroutines();

    // Delayed calls of this component's own methods, named so they can be cancelled.
    template <class T>
    void Invoke(const std::string& name, void (T::*method)(), double seconds) {
        InvokeCall(name, seconds, -1.0, MemberCall(method));
    }
    template <class T>
    void InvokeRepeating(const std::string& name, void (T::*method)(), double seconds, double repeat) {
        InvokeCall(name, seconds, repeat, MemberCall(method));
    }
    void CancelInvoke(const std::string& name);
    void CancelInvoke();
    bool IsInvoking(const std::string& name) const;

    // Copy for object templates; components that hold references override RemapReferences.
    virtual std::shared_ptr<Component> Clone() const = 0;
    virtual void RemapReferences(const CloneMap&) {}

private:
    friend class GameObject;
    friend class Engine;
    template <class T>
    std::function<void()> MemberCall(void (T::*method)()) {
        std::weak_ptr<Object> self = weak_from_this();
        return [self, method] {
            if (auto locked = self.lock()) (static_cast<T*>(locked.get())->*method)();
        };
    }
    void InvokeCall(const std::string& name, double seconds, double repeat, std::function<void()> call);

    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;
};

// Gives a component class its template copy.
template <class Derived, class Base = Component>
class ComponentOf : public Base {
public:
    std::shared_ptr<Component> Clone() const override {
        return std::make_shared<Derived>(static_cast<const Derived&>(*this));
    }
};

} // namespace pw
