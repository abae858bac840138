/*
 * Keeps a tree of objects with their components and runs the components' lifecycle callbacks as
 * the tree changes. A parent, or the scene for a root, owns each placed object through a
 * shared_ptr, while the links upward are raw pointers. Awake and OnEnable run once an object is
 * active together with its ancestors; flags on the component stop repeats and pair each OnDisable
 * with an OnEnable. Destroy only marks and queues, and the engine later calls back to run the
 * final hooks and detach. Instantiate copies a whole tree, redirects references inside it, places
 * it and only then activates it.
 */
#include "platform/runtime/GameObject.h"

#include <algorithm>
#include <sstream>

#include "platform/runtime/DataError.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/Scene.h"
#include "platform/runtime/SceneManager.h"
#include "platform/runtime/TaskScheduler.h"

namespace pw {

GameObject::GameObject(std::string objectName) : name(std::move(objectName)), transform_(*this) {}

GameObject::~GameObject() {
    // A child that someone else still holds lives on and must not point at its freed parent.
    for (auto& child : children_) child->parent_ = nullptr;
    // A component can outlive its object in a pending destroy list; it must not point at freed memory.
    for (auto& component : components_) component->gameObject_ = nullptr;
}

GameObject& GameObject::Create(std::string objectName, Transform* parent) {
    // Made as a shared_ptr because Destroy later calls shared_from_this on the object.
    auto object = std::make_shared<GameObject>(std::move(objectName));
    // Taken before the pointer is moved away; the parent or scene owns the object, and the caller
    // gets only a reference.
    GameObject& ref = *object;
    if (parent) {
        object->parent_ = &parent->gameObject();
        parent->gameObject().children_.push_back(std::move(object));
    } else {
        Scene& scene = SceneManager::SceneForNewObjects();
        scene.AddRoot(std::move(object));
    }
    return ref;
}

Scene* GameObject::scene() const {
    const GameObject* root = this;
    while (root->parent_) root = root->parent_;
    // Only the root's scene_ is consulted, so a whole tree follows its root from one scene to
    // another; null when the root is in none.
    return root->scene_;
}

// An object that is active itself still counts as inactive under one inactive ancestor.
bool GameObject::activeInHierarchy() const {
    for (const GameObject* o = this; o; o = o->parent_) {
        if (!o->activeSelf_) return false;
    }
    return true;
}

void GameObject::Attach(std::shared_ptr<Component> component) {
    component->gameObject_ = this;
    components_.push_back(component);
    // A component added to an object already marked destroyed is kept but marked too, and gets
    // neither Awake nor OnEnable.
    if (destroyed_) {
        component->destroyed_ = true;
        return;
    }
    // On an inactive object Awake waits until Activate reaches the component.
    if (!activeInHierarchy()) return;
    // Set before the call, so an activation triggered from inside Awake does not run it twice.
    component->awoken_ = true;
    Dispatch("Awake", [&] { component->Awake(); });
    // Tested after Awake, which may have disabled or destroyed the component.
    if (component->enabled_ && !component->destroyed_) {
        component->enabledCalled_ = true;
        Dispatch("OnEnable", [&] { component->OnEnable(); });
    }
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    const bool parentActive = !parent_ || parent_->activeInHierarchy();
    activeSelf_ = active;
    // Under an inactive parent only the flag changes. If the parent is activated later, its
    // Activate comes down here and runs the hooks then.
    if (!parentActive || destroyed_) return;
    if (active) Activate();
    else Deactivate();
}

// Runs Awake/OnEnable for everything in the subtree that just became active in the hierarchy.
void GameObject::Activate() {
    if (!activeSelf_ || destroyed_) return;
    // A copy, because hooks may add components; those go through Attach, which runs their hooks
    // itself.
    const auto components = components_;
    for (const auto& c : components) {
        if (c->destroyed_) continue;
        if (!c->awoken_) {
            c->awoken_ = true;
            Dispatch("Awake", [&] { c->Awake(); });
        }
        // Awake may have disabled or destroyed the component or switched the object off, so each
        // condition is looked at again.
        if (c->enabled_ && !c->enabledCalled_ && !c->destroyed_ && activeInHierarchy()) {
            c->enabledCalled_ = true;
            Dispatch("OnEnable", [&] { c->OnEnable(); });
        }
    }
    const auto children = children_;
    for (const auto& child : children) child->Activate();
}

void GameObject::Deactivate() {
    const auto components = components_;
    for (const auto& c : components) {
        if (c->enabledCalled_) {
            c->enabledCalled_ = false;
            Dispatch("OnDisable", [&] { c->OnDisable(); });
        }
    }
    const auto children = children_;
    for (const auto& child : children) {
        // A child that is switched off itself had its hooks run when that happened.
        if (child->activeSelf_) child->Deactivate();
    }
}

// Marks the subtree at once and leaves hooks and release to the engine's flush. Null and repeated
// calls do nothing.
void GameObject::Destroy(GameObject* object) {
    if (!object || object->destroyed_) return;
    object->MarkDestroyed();
    Engine::Instance().QueueDestroy(std::static_pointer_cast<GameObject>(object->shared_from_this()));
}

void GameObject::Destroy(Component* component) {
    if (!component || component->destroyed_) return;
    // The component stays in its object's list until the flush; the flag makes Find-like walks and
    // frame passes treat it as gone.
    component->destroyed_ = true;
    Engine::Instance().QueueDestroy(std::static_pointer_cast<Component>(component->shared_from_this()));
}

void GameObject::MarkDestroyed() {
    destroyed_ = true;
    for (auto& c : components_) c->destroyed_ = true;
    // Marking the children too means a later Destroy on one of them returns early and queues
    // nothing twice.
    for (auto& child : children_) child->MarkDestroyed();
}

// OnDisable and OnDestroy of every component in the subtree, children first as they go away first.
void GameObject::RunDestroyHooks() {
    const auto children = children_;
    for (const auto& child : children) child->RunDestroyHooks();
    const auto components = components_;
    for (const auto& c : components) {
        // Covers components of a child created under this object after MarkDestroyed had run.
        c->destroyed_ = true;
        if (c->enabledCalled_) {
            c->enabledCalled_ = false;
            Dispatch("OnDisable", [&] { c->OnDisable(); });
        }
        // A component that was never active got no Awake, so it gets no OnDestroy either.
        if (c->awoken_) Dispatch("OnDestroy", [&] { c->OnDestroy(); });
        // Comes after both hooks, so tasks they start for the component are covered as well.
        TaskScheduler::Instance().StopAll(c.get());
    }
}

void GameObject::RunPendingDestroys() {
    // Hooks run while the object is still attached, so they can reach its parent and scene.
    RunDestroyHooks();
    Detach();
}

void GameObject::RemoveDestroyedComponent(Component* component) {
    const auto it = std::find_if(components_.begin(), components_.end(), [&](const auto& c) { return c.get() == component; });
    if (it == components_.end()) return;
    // Holds the component through its own hooks, whatever they do to the list.
    const auto keep = *it;
    if (keep->enabledCalled_) {
        keep->enabledCalled_ = false;
        Dispatch("OnDisable", [&] { keep->OnDisable(); });
    }
    if (keep->awoken_) Dispatch("OnDestroy", [&] { keep->OnDestroy(); });
    TaskScheduler::Instance().StopAll(keep.get());
    // Searched again because a hook may have added or removed components, which makes the earlier
    // iterator invalid.
    components_.erase(std::find(components_.begin(), components_.end(), keep));
}

// Hands ownership to the caller; if the result is dropped and nobody else holds the object, it is
// freed. Null means it had no parent or scene, or was not among the parent's children.
std::shared_ptr<GameObject> GameObject::Detach() {
    if (parent_) {
        auto& siblings = parent_->children_;
        const auto it = std::find_if(siblings.begin(), siblings.end(), [&](const auto& c) { return c.get() == this; });
        if (it == siblings.end()) return nullptr;
        // Copied before the erase, which could otherwise free this object in mid-call.
        auto self = *it;
        siblings.erase(it);
        parent_ = nullptr;
        return self;
    }
    if (scene_) {
        auto self = scene_->RemoveRoot(this);
        scene_ = nullptr;
        return self;
    }
    return nullptr;
}

// Follows names downward from this object's children, one level per part: "A/B" is B inside child
// A. Inactive objects are found, destroyed ones are not, and the first of equal names wins. An
// empty path gives this object.
GameObject* GameObject::Find(const std::string& path) const {
    const GameObject* current = this;
    std::stringstream parts(path);
    std::string part;
    while (std::getline(parts, part, '/')) {
        // Extra slashes are skipped, so "/A//B" means the same as "A/B".
        if (part.empty()) continue;
        const GameObject* next = nullptr;
        for (const auto& child : current->children_) {
            if (!child->destroyed_ && child->name == part) {
                next = child.get();
                break;
            }
        }
        if (!next) return nullptr;
        current = next;
    }
    return const_cast<GameObject*>(current);
}

// Searches this object first, then each child's subtree in turn, so a match deep under the first
// child beats a direct second child.
GameObject* GameObject::FindDeep(const std::string& objectName) {
    if (!destroyed_ && name == objectName) return this;
    for (const auto& child : children_) {
        if (auto* found = child->FindDeep(objectName)) return found;
    }
    return nullptr;
}

void GameObject::MarkDontDestroyOnLoad() {
    GameObject* root = this;
    while (root->parent_) root = root->parent_;
    Scene& persistent = SceneManager::PersistentScene();
    // Moves the whole tree by its root, and does nothing if that is already persistent.
    if (root->scene_ == &persistent) return;
    auto self = root->Detach();
    if (self) persistent.AddRoot(std::move(self));
}

bool GameObject::IsDontDestroyOnLoad() const { return scene() == &SceneManager::PersistentScene(); }

void GameObject::CollectActive(std::vector<Component*>& out) {
    // One inactive object cuts off its whole subtree. Ancestors are not looked at, so the walk is
    // meant to begin at a root or under active parents.
    if (!activeSelf_ || destroyed_) return;
    for (const auto& c : components_) {
        if (c->enabled_ && !c->destroyed_) out.push_back(c.get());
    }
    // Parents go in before children, which sets the order of Start and Update.
    for (const auto& child : children_) child->CollectActive(out);
}

void GameObject::SendFocus(bool hasFocus) {
    std::vector<Component*> active;
    CollectActive(active);
    for (Component* c : active) {
        // The pointers stay valid because destroys are deferred; the check skips what an earlier
        // callback destroyed.
        if (!c->IsDestroyed()) Dispatch("OnApplicationFocus", [&] { c->OnApplicationFocus(hasFocus); });
    }
}

// Copies without running any hook, and records each original with its copy in map for the
// remapping that follows.
std::shared_ptr<GameObject> GameObject::CopyTree(const GameObject& original, CloneMap& map,
                                                 std::vector<GameObject*>& copies) {
    auto copy = std::make_shared<GameObject>(original.name);
    copy->tag = original.tag;
    copy->activeSelf_ = original.activeSelf_;
    copy->transform_.localPosition = original.transform_.localPosition;
    copy->transform_.localRotation = original.transform_.localRotation;
    copy->transform_.localScale = original.transform_.localScale;
    map.Add(&original, copy);
    copies.push_back(copy.get());
    for (const auto& c : original.components_) {
        if (c->destroyed_) continue;
        auto cc = c->Clone();
        // Set directly instead of through Attach, which could run Awake while references still
        // point into the original tree.
        cc->gameObject_ = copy.get();
        map.Add(c.get(), cc);
        copy->components_.push_back(std::move(cc));
    }
    for (const auto& child : original.children_) {
        if (child->destroyed_) continue;
        auto cc = CopyTree(*child, map, copies);
        cc->parent_ = copy.get();
        copy->children_.push_back(std::move(cc));
    }
    return copy;
}

GameObject& GameObject::Instantiate(const GameObject& original, Transform* parent) {
    CloneMap map;
    std::vector<GameObject*> copies;
    auto root = CopyTree(original, map, copies);
    for (GameObject* o : copies) {
        // Needs the finished map: a component on the root may refer to a child that was copied
        // after it.
        for (auto& c : o->components_) c->RemapReferences(map);
    }
    // A copy of an inactive template is itself inactive only if the template root says so.
    GameObject& ref = *root;
    if (parent) {
        root->parent_ = &parent->gameObject();
        parent->gameObject().children_.push_back(std::move(root));
    } else {
        SceneManager::SceneForNewObjects().AddRoot(std::move(root));
    }
    // Done after placing, so the new parent's state counts and hooks see the final tree. Under an
    // inactive parent the hooks wait.
    if (ref.activeInHierarchy()) ref.Activate();
    return ref;
}

} // namespace pw
