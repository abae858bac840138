/*
 * Declares the placement of a scene object, where the three public local fields are the whole
 * stored pose. World getters are worked out from them and the parents on each call, so a direct
 * write to a local field shows in the next read here or in a descendant, with no update step.
 * World setters convert their argument and store it in the same fields.
 */
#pragma once

#include <memory>
#include <vector>

#include "platform/runtime/MathTypes.h"
#include "platform/runtime/Quaternion.h"

namespace pw {

class GameObject;

// Position, rotation and scale of a scene object relative to its parent; world values compose up the
// parent chain.
class Transform final {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}

    GameObject& gameObject() const { return *owner_; }
    Transform* parent() const;
    // With worldPositionStays false the local values are kept, so the object takes its place
    // relative to the new parent.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const;
    // Gives null for an index outside the children.
    Transform* GetChild(int index) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();

    Vector3 localPosition;
    Quaternion localRotation;
    Vector3 localScale{1.0f, 1.0f, 1.0f};

    Vector3 position() const;
    void SetPosition(Vector3 world);
    Quaternion rotation() const;
    void SetRotation(Quaternion world);
    Vector3 localEulerAngles() const { return localRotation.EulerAngles(); }
    void SetLocalEulerAngles(Vector3 degrees) { localRotation = Quaternion::Euler(degrees); }
    Vector3 eulerAngles() const { return rotation().EulerAngles(); }
    void SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::Euler(degrees)); }
    Vector3 lossyScale() const;

    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector3 up() const { return rotation() * Vector3{0, 1, 0}; }
    Vector3 right() const { return rotation() * Vector3{1, 0, 0}; }

private:
    // Returns the live owning vector, so edits to it reorder the real hierarchy.
    std::vector<std::shared_ptr<GameObject>>* SiblingList() const;

    GameObject* owner_;
};

} // namespace pw
