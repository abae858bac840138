/*
 * Keeps the owning list of a scene's root objects in step with each root's pointer back to the
 * scene, and resolves slash-separated paths from those roots.
 */
#include "platform/runtime/Scene.h"

#include <algorithm>

#include "platform/runtime/GameObject.h"

namespace pw {

Scene::~Scene() {
    // Roots may be held elsewhere by shared pointer and outlive the scene, so their back pointers
    // are cleared.
    for (auto& root : roots_) root->scene_ = nullptr;
}

GameObject* Scene::Find(const std::string& path) const {
    const auto slash = path.find('/');
    const std::string first = path.substr(0, slash);
    // A root with the right name but no match below it doesn't end the search: "A/B" may still be
    // found under a second root "A".
    for (const auto& root : roots_) {
        if (root->IsDestroyed() || root->name != first) continue;
        if (slash == std::string::npos) return root.get();
        if (auto* found = root->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

void Scene::AddRoot(std::shared_ptr<GameObject> object) {
    object->scene_ = this;
    object->parent_ = nullptr;
    roots_.push_back(std::move(object));
}

std::shared_ptr<GameObject> Scene::RemoveRoot(const GameObject* object) {
    const auto it = std::find_if(roots_.begin(), roots_.end(), [&](const auto& r) { return r.get() == object; });
    if (it == roots_.end()) return nullptr;
    auto self = *it;
    roots_.erase(it);
    return self;
}

void Scene::DestroyAll() {
    // The hooks run over a copy, because one that adds or removes a root would invalidate
    // iterators into roots_.
    const auto roots = roots_;
    for (const auto& root : roots) {
        root->MarkDestroyed();
        root->RunDestroyHooks();
    }
    for (auto& root : roots_) root->scene_ = nullptr;
    roots_.clear();
}

} // namespace pw
