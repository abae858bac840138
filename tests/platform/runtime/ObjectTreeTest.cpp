/*
 * Exercises the object hierarchy through real GameObjects: cloning a template, converting between
 * local and world space, and reordering or moving children. A small component counts its wake-ups
 * and holds references, which shows when objects become active and where a clone's references
 * lead. Rotations are also checked on their own, as quaternions built from Euler angles.
 */
#include <cmath>

#include "platform/runtime/GameObject.h"
#include "platform/runtime/Quaternion.h"
#include "support/RuntimeTest.h"

using namespace pw;

namespace {

class Pointer final : public ComponentOf<Pointer> {
public:
    Ref<GameObject> target;
    Ref<Pointer> peer;
    int awakes = 0;
    void Awake() override { ++awakes; }
    // Instantiate relies on this to redirect a copy's references. A Ref field left out here would
    // still point into the template after cloning.
    void RemapReferences(const CloneMap& map) override {
        map.Remap(target);
        map.Remap(peer);
    }
};

void ExpectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

} // namespace

class ObjectTreeTest : public RuntimeTest {};

TEST_F(ObjectTreeTest, TemplateCopiesAreDeepAndPointInsideThemselves) {
    GameObject& outside = GameObject::Create("Outside");
    GameObject& templ = GameObject::Create("Template");
    templ.SetActive(false);
    GameObject& child = GameObject::Create("Child", &templ.transform());
    auto& rootPointer = templ.AddComponent<Pointer>();
    auto& childPointer = child.AddComponent<Pointer>();
    rootPointer.target = Ref<GameObject>(&child);
    rootPointer.peer = Ref<Pointer>(&childPointer);
    // This reference leaves the template's subtree on purpose. The clone map has no copy of
    // Outside, so remapping must leave it alone.
    childPointer.target = Ref<GameObject>(&outside);
    EXPECT_EQ(rootPointer.awakes, 0) << "templates are kept inactive and never wake";

    GameObject& copy = GameObject::Instantiate(templ);
    // The copy starts inactive like its template, so its Awake count reaches 1 through this call.
    copy.SetActive(true);
    auto* copyRoot = copy.GetComponent<Pointer>();
    GameObject* copyChild = copy.Find("Child");
    ASSERT_NE(copyRoot, nullptr);
    ASSERT_NE(copyChild, nullptr);
    EXPECT_NE(copyChild, &child);
    EXPECT_EQ(copyRoot->target.Get(), copyChild) << "references inside the subtree point to the copies";
    EXPECT_EQ(copyRoot->peer.Get(), copyChild->GetComponent<Pointer>());
    EXPECT_EQ(copyChild->GetComponent<Pointer>()->target.Get(), &outside) << "references outside stay";
    EXPECT_EQ(copyRoot->awakes, 1);
    EXPECT_EQ(rootPointer.awakes, 0);
}

TEST_F(ObjectTreeTest, WorldAndLocalConversionsCompose) {
    GameObject& parent = GameObject::Create("Parent");
    parent.transform().localPosition = {10, 0, 0};
    parent.transform().SetLocalEulerAngles({0, 0, 90});
    parent.transform().localScale = {2, 2, 1};
    GameObject& child = GameObject::Create("Child", &parent.transform());
    child.transform().localPosition = {1, 0, 0};

    // The child's (1, 0, 0) is scaled to (2, 0, 0), turned by 90 degrees to (0, 2, 0), then moved
    // by the parent's position to (10, 2, 0). The inverse undoes these steps in the opposite
    // order.
    ExpectNear(child.transform().position(), {10, 2, 0});
    ExpectNear(parent.transform().InverseTransformPoint({10, 2, 0}), {1, 0, 0});
    EXPECT_NEAR(child.transform().eulerAngles().z, 90.0f, 1e-3f);

    // Leaving the parent keeps the world position, so localPosition is rewritten from (1, 0, 0) to
    // (10, 2, 0).
    child.transform().SetParent(nullptr);
    ExpectNear(child.transform().position(), {10, 2, 0});
    ExpectNear(child.transform().localPosition, {10, 2, 0});
}

TEST_F(ObjectTreeTest, EulerAnglesRoundTrip) {
    const Vector3 cases[] = {{0, 0, 0}, {0, 0, 45}, {0, 0, 270}, {30, 60, 10}, {10, 200, 300}};
    for (Vector3 e : cases) {
        const Vector3 back = Quaternion::Euler(e).EulerAngles();
        const Quaternion a = Quaternion::Euler(e);
        const Quaternion b = Quaternion::Euler(back);
        // Different angle triples can describe one rotation, and so can q and -q. The rotations
        // are therefore compared by the absolute dot product, which is 1 when they match, and not
        // angle by angle.
        const float dot = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
        EXPECT_NEAR(std::fabs(dot), 1.0f, 1e-4f) << e.x << "," << e.y << "," << e.z;
    }
    ExpectNear(Quaternion::Euler(0, 0, 90) * Vector3{1, 0, 0}, {0, 1, 0});
}

TEST_F(ObjectTreeTest, SiblingOrderAndReparentingActivation) {
    GameObject& list = GameObject::Create("List");
    GameObject& a = GameObject::Create("A", &list.transform());
    GameObject& b = GameObject::Create("B", &list.transform());
    GameObject& c = GameObject::Create("C", &list.transform());
    // The order goes from A, B, C to C, A, B here, and to C, B, A once A is moved last.
    c.transform().SetAsFirstSibling();
    EXPECT_EQ(list.transform().GetChild(0), &c.transform());
    EXPECT_EQ(b.transform().GetSiblingIndex(), 2);
    a.transform().SetAsLastSibling();
    EXPECT_EQ(list.transform().GetChild(2), &a.transform());

    GameObject& hidden = GameObject::Create("Hidden");
    hidden.SetActive(false);
    auto& p = b.AddComponent<Pointer>();
    EXPECT_TRUE(p.IsActiveAndEnabled());
    // B's own active flag is untouched; the inactive parent alone switches the component off.
    b.transform().SetParent(&hidden.transform());
    EXPECT_FALSE(p.IsActiveAndEnabled());
    list.transform().SetParent(&list.transform());  // refused: an object cannot contain itself
    EXPECT_EQ(list.transform().parent(), nullptr);
}
