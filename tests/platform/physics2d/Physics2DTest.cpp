/*
 * Checks how box colliders behave in the shared 2D world: where their shapes lie, when they join
 * and leave, and what they report on contact. The tests change transforms or switch objects on and
 * off, then query by point, by tag or by surface normal. Queries need a sync after a change, which
 * the point helper does by itself. The contact tests run whole frames instead and compare a
 * running record of who heard what, so the order of events is part of the expectation.
 */
#include <cmath>
#include <string>
#include <vector>

#include "platform/physics2d/BoxCollider2D.h"
#include "platform/physics2d/Physics2D.h"
#include "platform/runtime/GameObject.h"
#include "support/RuntimeTest.h"

using namespace pw;

class Physics2DTest : public RuntimeTest {
protected:
    // The trigger flag keeps its default here; a test that needs a trigger sets it on the returned
    // box.
    BoxCollider2D& MakeBox(const std::string& name, Vector3 position, Vector2 size, const std::string& tag = "Untagged") {
        GameObject& go = GameObject::Create(name);
        go.tag = tag;
        go.transform().localPosition = position;
        return go.AddComponent<BoxCollider2D>([&](BoxCollider2D& box) { box.size = size; });
    }
    // Names of the boxes at a point, in the order the world lists them. Syncing first lets a test
    // write to a transform or collider and ask straight away.
    static std::vector<std::string> At(Vector2 point) {
        Physics2D::Instance().Sync();
        std::vector<BoxCollider2D*> hits;
        Physics2D::Instance().OverlapPoint(point, hits);
        std::vector<std::string> names;
        for (const BoxCollider2D* c : hits) names.push_back(c->gameObject().name);
        return names;
    }
    using Names = std::vector<std::string>;
};

TEST_F(Physics2DTest, ShapesFollowPositionRotationScaleAndOffset) {
    // Covers x from 2 to 4 and y from -0.5 to 0.5, so each miss lies 0.1 beyond an edge.
    BoxCollider2D& box = MakeBox("Box", {3, 0, 0}, {2, 1});
    EXPECT_EQ(At({3.9f, 0.4f}), Names{"Box"});
    EXPECT_EQ(At({4.1f, 0.0f}), Names{});
    EXPECT_EQ(At({3.0f, 0.6f}), Names{});

    box.transform().localPosition = {10, 0, 0};
    box.transform().SetLocalEulerAngles({0, 0, 90});
    EXPECT_EQ(At({10.0f, 0.9f}), Names{"Box"}) << "turned a quarter, the long side points up";
    EXPECT_EQ(At({10.9f, 0.0f}), Names{});

    // Still turned, the box now reaches 1 unit to each side in x, which takes in 10.9; before the
    // scaling it reached 0.5.
    box.transform().localScale = {2, 2, 1};
    EXPECT_EQ(At({10.9f, 0.0f}), Names{"Box"});
    // Scaled by 2 and turned a quarter, the offset (0, 1) becomes (-2, 0): the centre goes to x =
    // 8 and the box covers 7 to 9.
    box.offset = {0, 1};
    EXPECT_EQ(At({8.5f, 0.0f}), Names{"Box"}) << "the offset turns and scales with the object";
    EXPECT_EQ(At({10.9f, 0.0f}), Names{});

    GameObject& parent = GameObject::Create("Parent");
    parent.transform().localPosition = {-20, 5, 0};
    BoxCollider2D& child = MakeBox("Child", {0, 0, 0}, {1, 1});
    child.transform().SetParent(&parent.transform(), false);
    child.transform().localPosition = {1, 0, 0};
    EXPECT_EQ(At({-19.0f, 5.0f}), Names{"Child"}) << "world placement composes up the parents";
}

TEST_F(Physics2DTest, OverlapsListEveryColliderInTheOrderTheyWereEnabled) {
    MakeBox("Back", {0, 0, 0}, {4, 4});
    BoxCollider2D& front = MakeBox("Front", {0, 0, 0}, {1, 1});
    EXPECT_EQ(At({0, 0}), (Names{"Back", "Front"}));
    // Front was the last one enabled, so going off and on again, by component or by object, must
    // leave it last.
    front.SetEnabled(false);
    front.SetEnabled(true);
    EXPECT_EQ(At({0, 0}), (Names{"Back", "Front"}));
    front.gameObject().SetActive(false);
    EXPECT_EQ(At({0, 0}), Names{"Back"});
    front.gameObject().SetActive(true);
    EXPECT_EQ(At({0, 0}), (Names{"Back", "Front"}));
}

TEST_F(Physics2DTest, DisabledInactiveAndDestroyedCollidersLeaveTheWorld) {
    // Counting from a baseline keeps the test independent of colliders already in the world.
    const int before = Physics2D::Instance().ColliderCount();
    BoxCollider2D& a = MakeBox("A", {0, 0, 0}, {1, 1});
    BoxCollider2D& b = MakeBox("B", {0, 0, 0}, {1, 1});
    EXPECT_EQ(Physics2D::Instance().ColliderCount(), before + 2);
    a.SetEnabled(false);
    EXPECT_EQ(Physics2D::Instance().ColliderCount(), before + 1);
    EXPECT_FALSE(a.OverlapPoint({0, 0}));
    GameObject::Destroy(&b.gameObject());
    EXPECT_EQ(At({0, 0}), Names{}) << "a destroyed collider is gone at once";
    Frames(1);
    // A is still disabled, so once B's removal is complete the count is back at the baseline.
    EXPECT_EQ(Physics2D::Instance().ColliderCount(), before);
}

TEST_F(Physics2DTest, ATemplateCopyGetsAShapeOfItsOwn) {
    GameObject& templ = GameObject::Create("Gate");
    templ.SetActive(false);
    templ.AddComponent<BoxCollider2D>([](BoxCollider2D& box) { box.isTrigger = true; });
    EXPECT_EQ(At({0, 0}), Names{}) << "an inactive template is not in the world";
    GameObject& copy = GameObject::Instantiate(templ);
    copy.SetActive(true);
    copy.transform().localPosition = {5, 0, 0};
    EXPECT_EQ(At({5, 0}), Names{"Gate"});
    // Stays where the template stands, so it answers at the origin while the first copy answers at
    // x = 5.
    GameObject& second = GameObject::Instantiate(templ);
    second.SetActive(true);
    EXPECT_EQ(At({5, 0}), Names{"Gate"}) << "each copy has its own shape, at its own place";
    EXPECT_EQ(At({0, 0}), Names{"Gate"});
}

TEST_F(Physics2DTest, CollidersAreSelectedByTheirObjectsTag) {
    MakeBox("Line", {0, 0, 0}, {1, 1}, "Finish");
    MakeBox("Rock", {0, 0, 0}, {1, 1}, "Obstacle");
    MakeBox("Plain", {0, 0, 0}, {1, 1});
    // The null entry must be gone after the first call: the loop below would dereference it if the
    // call appended to the list instead of replacing its contents.
    std::vector<BoxCollider2D*> out{nullptr};
    auto names = [&](const std::vector<std::string>& tags) {
        Physics2D::Instance().CollidersTagged(tags, out);
        Names n;
        for (const BoxCollider2D* c : out) n.push_back(c->gameObject().name);
        return n;
    };
    EXPECT_EQ(names({"Finish"}), Names{"Line"});
    // The result follows the order in which the boxes were made, not the order of the tags asked
    // for.
    EXPECT_EQ(names({"Obstacle", "Finish"}), (Names{"Line", "Rock"}));
    EXPECT_EQ(names({}), Names{});
    EXPECT_EQ(names({"Nothing"}), Names{});
}

TEST_F(Physics2DTest, SurfaceNormalIsTheFaceNearestToThePoint) {
    BoxCollider2D& box = MakeBox("Wall", {0, 0, 0}, {2, 4});
    Physics2D::Instance().Sync();
    struct Case {
        Vector2 point;
        Vector2 normal;
    };
    // The box reaches 1 in x and 2 in y. Seen from inside, (0.2, -1.9) is 0.1 from the bottom and
    // 0.8 from the right side, so the bottom wins; (0.9, 0.5) is 0.1 from the right side.
    for (const Case c : {Case{{-3, 0}, {-1, 0}}, Case{{3, 1}, {1, 0}}, Case{{0.5f, 3}, {0, 1}}, Case{{0.2f, -1.9f}, {0, -1}},
                         Case{{0.9f, 0.5f}, {1, 0}}}) {
        const Vector2 n = box.SurfaceNormal(c.point);
        EXPECT_NEAR(n.x, c.normal.x, 1e-5f) << c.point.x << ", " << c.point.y;
        EXPECT_NEAR(n.y, c.normal.y, 1e-5f) << c.point.x << ", " << c.point.y;
    }
    box.transform().SetLocalEulerAngles({0, 0, 90});
    Physics2D::Instance().Sync();
    // In the box's own frame the point (0, -3) is (-3, 0), nearest to the face with normal (-1,
    // 0); turned by 90 degrees that normal becomes (0, -1).
    const Vector2 turned = box.SurfaceNormal({0, -3});
    EXPECT_NEAR(turned.x, 0.0f, 1e-5f);
    EXPECT_NEAR(turned.y, -1.0f, 1e-5f);
}

// Contacts between colliders, reported at the start of each frame: a record of who heard what.
class Physics2DContactTest : public Physics2DTest {
protected:
    // Each listener keeps its own copy of the object's name and writes to the shared record, as in
    // "A collision-enter Cloud": the hearer by name, the other side by tag.
    void Listen(BoxCollider2D& c) {
        const std::string self = c.gameObject().name;
        auto note = [this, self](const char* what) {
            return [this, self, what](BoxCollider2D& other) { heard.push_back(self + " " + what + " " + other.gameObject().tag); };
        };
        c.onTriggerEnter.AddListener(note("trigger-enter"));
        c.onTriggerExit.AddListener(note("trigger-exit"));
        c.onCollisionEnter.AddListener(note("collision-enter"));
        c.onCollisionExit.AddListener(note("collision-exit"));
    }
    // Hands over the record and leaves it empty, so each check sees just what came in since the
    // previous one.
    Names Heard() {
        Names out;
        out.swap(heard);
        return out;
    }
    Names heard;
};

TEST_F(Physics2DContactTest, EnteringAndLeavingATriggerAreaIsHeardOnBothSidesOnce) {
    BoxCollider2D& area = MakeBox("Spawner", {0, 0, 0}, {2, 2}, "Spawner");
    area.isTrigger = true;
    BoxCollider2D& view = MakeBox("ViewEdge", {-5, 0, 0}, {1, 1}, "ObjectSpawnTrigger");
    Listen(area);
    Listen(view);
    Frames(1);
    EXPECT_EQ(Heard(), Names{});

    // The view edge now covers x from -1.7 to -0.7 and overlaps the area, which begins at -1. One
    // trigger in the pair is enough for both sides to hear trigger events.
    view.transform().localPosition = {-1.2f, 0, 0};
    Frames(1);
    EXPECT_EQ(Heard(), (Names{"Spawner trigger-enter ObjectSpawnTrigger", "ViewEdge trigger-enter Spawner"}));
    view.transform().localPosition = {0.5f, 0, 0};
    Frames(3);
    EXPECT_EQ(Heard(), Names{}) << "staying inside is not entering again";

    view.transform().localPosition = {3, 0, 0};
    Frames(1);
    EXPECT_EQ(Heard(), (Names{"Spawner trigger-exit ObjectSpawnTrigger", "ViewEdge trigger-exit Spawner"}));
}

TEST_F(Physics2DContactTest, TwoSolidCollidersReportACollisionAndOnlyOverlapsCount) {
    BoxCollider2D& a = MakeBox("A", {0, 0, 0}, {1, 1}, "Rock");
    // Turned 45 degrees, B's corners reach 0.71 from its centre, so its bounds begin at 0.39,
    // inside A's edge at 0.5. Along the diagonal the centres are 1.56 apart, while A's corner and
    // B's side together reach only 1.21.
    BoxCollider2D& b = MakeBox("B", {1.1f, 1.1f, 0}, {1, 1}, "Cloud");
    b.transform().SetLocalEulerAngles({0, 0, 45});
    Listen(a);
    Listen(b);
    Frames(1);
    EXPECT_EQ(Heard(), Names{}) << "bounds overlap, the turned shapes do not";
    b.transform().localPosition = {1.0f, 0, 0};
    Frames(1);
    EXPECT_EQ(Heard(), (Names{"A collision-enter Cloud", "B collision-enter Rock"}));
}

TEST_F(Physics2DContactTest, AListenerMayDestroyTheOtherSideAndDisabledCollidersAreSilent) {
    BoxCollider2D& line = MakeBox("Line", {0, 0, 0}, {1, 1}, "Finish");
    line.isTrigger = true;
    BoxCollider2D& rock = MakeBox("Rock", {0, 0, 0}, {1, 1}, "Rock");
    BoxCollider2D& off = MakeBox("Off", {0, 0, 0}, {1, 1}, "Off");
    off.SetEnabled(false);
    Listen(off);
    Listen(rock);
    // The line was enabled before the rock, so this listener has its turn first.
    line.onTriggerEnter.AddListener([](BoxCollider2D& other) { GameObject::Destroy(&other.gameObject()); });
    Frames(1);
    EXPECT_EQ(Heard(), Names{}) << "the rock was destroyed before its own turn came";
    Frames(2);
    EXPECT_EQ(Heard(), Names{});
}

// A collider's own point test answers as the 2D world's query does, unturned and turned, on the
// edges, the corners, and just inside and outside them.
TEST_F(Physics2DTest, ACollidersPointTestAgreesWithTheWorldOnAndAroundItsEdges) {
    // The closest floats on either side of 1, to aim points as near to the edges as possible.
    const float below = std::nextafter(1.0f, 0.0f), above = std::nextafter(1.0f, 2.0f);
    const std::vector<Vector2> offsets = {
        {0, 0},       {1, 0},          {-1, 0},      {0, 0.5f},     {0, -0.5f},   {1, 0.5f},      {-1, -0.5f},
        {below, 0},   {above, 0},      {-below, 0},  {-above, 0},   {0, 0.5f * below}, {0, 0.5f * above},
        {2, 3},       {-0.2f, 0.7f},   {1e38f, 1e38f}};
    BoxCollider2D& box = MakeBox("Box", {0.25f, -3.0f, 0}, {2, 1});
    for (float turn : {0.0f, 90.0f, 30.0f}) {
        SCOPED_TRACE(turn);
        box.transform().SetLocalEulerAngles({0, 0, turn});
        Physics2D::Instance().Sync();
        // The upright form is there at no rotation only; a quarter turn gives null too, although
        // its sides are parallel to the axes again.
        EXPECT_EQ(box.UprightBox() != nullptr, turn == 0.0f);
        for (const Vector2 d : offsets) {
            const Vector2 point{0.25f + d.x, -3.0f + d.y};
            std::vector<BoxCollider2D*> hits;
            Physics2D::Instance().OverlapPoint(point, hits);
            // Compares two answers instead of fixing which points are inside, so rounding when the
            // centre is added cannot upset the table.
            EXPECT_EQ(box.OverlapPoint(point), !hits.empty()) << point.x << ", " << point.y;
        }
    }
}
