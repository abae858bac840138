/*
 * Composes local position, rotation and scale up the parent chain into world values, and converts
 * world values back to local ones, caching nothing. It also handles parenting and sibling order by
 * editing the vectors of shared pointers through which objects and scenes own their children.
 * SetParent moves an object between those vectors, restores its world pose if asked, and then
 * reports a changed active state.
 */
#include "platform/runtime/Transform.h"

#include <algorithm>

#include "platform/runtime/GameObject.h"
#include "platform/runtime/Scene.h"
#include "platform/runtime/SceneManager.h"

namespace pw {
namespace {

// A zero component gets the inverse 0 instead of a division by zero, so (2, 0, 4) gives (0.5, 0,
// 0.25) and a flattened axis maps back to 0.
Vector3 SafeInverse(Vector3 s) {
    return {s.x != 0.0f ? 1.0f / s.x : 0.0f, s.y != 0.0f ? 1.0f / s.y : 0.0f, s.z != 0.0f ? 1.0f / s.z : 0.0f};
}

} // namespace

Transform* Transform::parent() const { return owner_->parent_ ? &owner_->parent_->transform_ : nullptr; }

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    GameObject& self = *owner_;
    if (newParent == parent()) return;
    // The walk starts at newParent itself, so parenting an object to itself is refused too.
    for (Transform* t = newParent; t; t = t->parent()) {
        if (t == this) return;  // a child cannot become its own ancestor
    }
    // Pose, active state and scene are read before Detach, while the old parent chain still
    // defines them.
    const Vector3 worldPos = position();
    const Quaternion worldRot = rotation();
    const bool wasActive = self.activeInHierarchy();
    Scene* scene = self.scene();

    // This reference keeps the object alive while it is moved from one list to the other.
    std::shared_ptr<GameObject> keep = self.Detach();
    if (!keep) return;
    if (newParent) {
        self.parent_ = &newParent->gameObject();
        newParent->gameObject().children_.push_back(std::move(keep));
    } else {
        (scene ? *scene : SceneManager::SceneForNewObjects()).AddRoot(std::move(keep));
    }
    // Just position and rotation are restored. localScale stays as it was, so the world size
    // follows the new parent's scale.
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
    }
    // Activation is settled last, when the links and the pose are already final.
    const bool isActive = self.activeInHierarchy();
    if (isActive && !wasActive) self.Activate();
    if (!isActive && wasActive) self.Deactivate();
}

int Transform::childCount() const { return static_cast<int>(owner_->children_.size()); }

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return &owner_->children_[static_cast<std::size_t>(index)]->transform_;
}

// A parent takes precedence over the scene. An object with neither has no siblings, and callers
// get null.
std::vector<std::shared_ptr<GameObject>>* Transform::SiblingList() const {
    if (owner_->parent_) return &owner_->parent_->children_;
    if (owner_->scene_) return &owner_->scene_->roots_;
    return nullptr;
}

int Transform::GetSiblingIndex() const {
    auto* list = SiblingList();
    if (!list) return 0;
    const auto it = std::find_if(list->begin(), list->end(), [&](const auto& o) { return o.get() == owner_; });
    return it == list->end() ? 0 : static_cast<int>(it - list->begin());
}

void Transform::SetSiblingIndex(int index) {
    auto* list = SiblingList();
    if (!list) return;
    const int from = GetSiblingIndex();
    auto self = (*list)[static_cast<std::size_t>(from)];
    list->erase(list->begin() + from);
    // Clamped after the removal, when the size equals the last valid insert position: with three
    // siblings the list now holds two, so index 9 becomes 2, the end.
    index = std::clamp(index, 0, static_cast<int>(list->size()));
    list->insert(list->begin() + index, std::move(self));
}

// Relies on SetSiblingIndex clamping an oversized index to the end.
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }

Vector3 Transform::TransformPoint(Vector3 local) const {
    // Scale comes first, then rotation, then translation. Without rotation, scale 2 and position
    // (1, 0, 0) take (3, 0, 0) to (7, 0, 0).
    const Vector3 inParent = localPosition + localRotation * Vector3::Scale(localScale, local);
    const Transform* p = parent();
    return p ? p->TransformPoint(inParent) : inParent;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    const Transform* p = parent();
    // Undoes the ancestors first, from the outermost inward, and then this transform's own steps
    // in reverse order.
    const Vector3 inParent = p ? p->InverseTransformPoint(world) : world;
    return Vector3::Scale(SafeInverse(localScale), localRotation.Inverse() * (inParent - localPosition));
}

Vector3 Transform::position() const {
    const Transform* p = parent();
    // localPosition already lies in the parent's space, so this object's own rotation and scale
    // play no part.
    return p ? p->TransformPoint(localPosition) : localPosition;
}

void Transform::SetPosition(Vector3 world) {
    const Transform* p = parent();
    localPosition = p ? p->InverseTransformPoint(world) : world;
}

Quaternion Transform::rotation() const {
    const Transform* p = parent();
    // Normalising keeps rounding errors from building up along a deep chain.
    return p ? (p->rotation() * localRotation).Normalized() : localRotation;
}

void Transform::SetRotation(Quaternion world) {
    const Transform* p = parent();
    localRotation = p ? (p->rotation().Inverse() * world).Normalized() : world;
}

Vector3 Transform::lossyScale() const {
    const Transform* p = parent();
    // Scales are multiplied per axis without regard to rotation, so the result is approximate when
    // a rotated object sits under an unevenly scaled parent.
    return p ? Vector3::Scale(p->lossyScale(), localScale) : localScale;
}

} // namespace pw
