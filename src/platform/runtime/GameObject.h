#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Transform.h"

namespace pw {

class Scene;

// A scene object: name, tag, active flag, transform, components and children. Parents own their
// children; a scene owns its root objects.
class GameObject final : public Object {
public:
    // Creates an object under `parent`, or as a root of the screen being built (or the current one).
    static GameObject& Create(std::string name, Transform* parent = nullptr);
    // Deep-copies a template's subtree and components; references inside it point to the copies.
    static GameObject& Instantiate(const GameObject& original, Transform* parent = nullptr);
    // Destroyed objects read as null at once; hooks run and memory goes at frame end.
    static void Destroy(GameObject* object);
    static void Destroy(Component* component);

    explicit GameObject(std::string name);
    ~GameObject() override;

    std::string name;
    std::string tag = "Untagged";

    const std::string& Name() const override { return name; }
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void SetActive(bool active);
    bool CompareTag(const std::string& t) const { return tag == t; }
    Scene* scene() const;

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto component = std::make_shared<T>(std::forward<Args>(args)...);
        T& ref = *component;
        Attach(std::move(component));
        return ref;
    }

    // Adds a component whose editor-set fields `setup` fills before Awake runs, as they would be
    // when a screen is loaded.
    template <class T, class Setup>
        requires std::is_invocable_v<Setup, T&>
    T& AddComponent(Setup&& setup) {
        auto component = std::make_shared<T>();
        T& ref = *component;
        setup(ref);
        Attach(std::move(component));
        return ref;
    }

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_) {
            if (c->IsDestroyed()) continue;
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        }
        return nullptr;
    }

    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (const auto& child : children_) {
            if (child->IsDestroyed()) continue;
            if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }

    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }

    const std::vector<std::shared_ptr<Component>>& Components() const { return components_; }
    const std::vector<std::shared_ptr<GameObject>>& Children() const { return children_; }
    // Finds a descendant by a "/"-separated path of names.
    GameObject* Find(const std::string& path) const;
    // Finds a descendant (or this) by name anywhere below, depth first.
    GameObject* FindDeep(const std::string& objectName);

    void MarkDontDestroyOnLoad();
    bool IsDontDestroyOnLoad() const;

    // Used by the engine: every component of the active hierarchy, in hierarchy order.
    void CollectActive(std::vector<Component*>& out);
    void SendFocus(bool hasFocus);
    void RunPendingDestroys();
    void RemoveDestroyedComponent(Component* component);

private:
    friend class Transform;
    friend class Scene;
    friend class SceneManager;

    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (const auto& c : components_) {
            if (c->IsDestroyed()) continue;
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        }
        for (const auto& child : children_) {
            if (!child->IsDestroyed()) child->CollectInChildren<T>(out, includeInactive);
        }
    }

    void Attach(std::shared_ptr<Component> component);
    void Activate();
    void Deactivate();
    void MarkDestroyed();
    void RunDestroyHooks();
    std::shared_ptr<GameObject> Detach();
    static std::shared_ptr<GameObject> CopyTree(const GameObject& original, CloneMap& map,
                                                std::vector<GameObject*>& copies);

    Transform transform_;
    GameObject* parent_ = nullptr;
    Scene* scene_ = nullptr;
    bool activeSelf_ = true;
    std::vector<std::shared_ptr<Component>> components_;
    std::vector<std::shared_ptr<GameObject>> children_;
};

} // namespace pw
