/*
 * Checks round colliders against points, boxes and each other in the shared 2D physics world. The
 * helpers build tagged trigger objects; a test then moves them through their transforms and has
 * the world sync or step before it looks at the outcome. Sync is enough for point queries, while
 * contact events come out of Step. Listeners write what they hear into a string list, so order
 * counts as well as content.
 */
#include <string>
#include <vector>

#include "platform/physics2d/BoxCollider2D.h"
#include "platform/physics2d/CircleCollider2D.h"
#include "platform/physics2d/Physics2D.h"
#include "platform/runtime/GameObject.h"
#include "support/RuntimeTest.h"

using namespace pw;

class CircleCollider2DTest : public RuntimeTest {
protected:
    CircleCollider2D& MakeCircle(const std::string& name, Vector3 position, float radius, const std::string& tag = "Untagged") {
        GameObject& go = GameObject::Create(name);
        go.tag = tag;
        go.transform().localPosition = position;
        return go.AddComponent<CircleCollider2D>([&](CircleCollider2D& c) {
            c.radius = radius;
            c.isTrigger = true;
        });
    }
    BoxCollider2D& MakeBox(const std::string& name, Vector3 position, Vector2 size, const std::string& tag = "Untagged") {
        GameObject& go = GameObject::Create(name);
        go.tag = tag;
        go.transform().localPosition = position;
        return go.AddComponent<BoxCollider2D>([&](BoxCollider2D& box) {
            box.size = size;
            box.isTrigger = true;
        });
    }
};

TEST_F(CircleCollider2DTest, ARoundShapeHoldsThePointsWithinItsRadiusAsScaledAndOffset) {
    CircleCollider2D& circle = MakeCircle("Piece", {2, 0, 0}, 0.5f);
    // With the centre at x = 2 and radius 0.5, the point (2.4, 0.4) is about 0.57 away and so
    // outside. Scale (0.5, 3) gives radius 0.5 × 3 = 1.5, which takes in 1.4. An offset of 1 moves
    // the centre to x = 3, leaving x = 2 a whole unit away.
    const struct {
        Vector3 scale;
        Vector2 offset;
        Vector2 point;
        bool inside;
    } cases[] = {
        {{1, 1, 1}, {}, {2.45f, 0.0f}, true},
        {{1, 1, 1}, {}, {2.4f, 0.4f}, false},  // inside the box around it, outside the circle
        {{1, 1, 1}, {}, {2.0f, -0.49f}, true},
        {{2, 2, 1}, {}, {2.9f, 0.0f}, true},
        // Scaled unevenly it stays round, at the larger scale.
        {{0.5f, 3, 1}, {}, {2.0f, 1.4f}, true},
        {{0.5f, 3, 1}, {}, {3.4f, 0.0f}, true},
        {{1, 1, 1}, {1, 0}, {3.4f, 0.0f}, true},
        {{1, 1, 1}, {1, 0}, {2.0f, 0.0f}, false},
    };
    for (const auto& c : cases) {
        circle.transform().localScale = c.scale;
        circle.offset = c.offset;
        // The world has to take over the new scale and offset before the queries, or the answers
        // could still belong to the previous case.
        Physics2D::Instance().Sync();
        EXPECT_EQ(circle.OverlapPoint(c.point), c.inside) << c.point.x << ", " << c.point.y;
        std::vector<Collider2D*> hits;
        Physics2D::Instance().OverlapPoint(c.point, hits);
        EXPECT_EQ(!hits.empty(), c.inside) << "the world agrees at " << c.point.x << ", " << c.point.y;
    }
}

TEST_F(CircleCollider2DTest, ACircleAndABoxHearOfEachOtherWhenTheyMeetAndPart) {
    BoxCollider2D& area = MakeBox("Lane", {0, 0, 0}, {2, 1}, "Cotton");
    CircleCollider2D& piece = MakeCircle("Piece", {3, 0, 0}, 0.25f, "Piece");
    std::vector<std::string> heard;
    piece.onTriggerEnter.AddListener([&](Collider2D& other) { heard.push_back("piece enters " + other.gameObject().tag); });
    piece.onTriggerExit.AddListener([&](Collider2D& other) { heard.push_back("piece leaves " + other.gameObject().tag); });
    area.onTriggerEnter.AddListener([&](Collider2D& other) { heard.push_back("lane meets " + other.gameObject().tag); });
    // The lane spans x from -1 to 1 and y from -0.5 to 0.5. At (1.2, 0.7) its corner (1, 0.5) is
    // about 0.28 from the centre, more than the radius of 0.25; at (1.2, 0) the edge is 0.2 away,
    // so they meet. The lane has no exit listener, so parting leaves one entry.
    const struct {
        Vector3 at;
        std::vector<std::string> heard;
    } steps[] = {
        {{3.0f, 0.0f, 0.0f}, {}},
        // A corner of the box's bounds that the circle does not reach.
        {{1.2f, 0.7f, 0.0f}, {}},
        {{1.2f, 0.0f, 0.0f}, {"lane meets Piece", "piece enters Cotton"}},  // the one enabled earlier first
        {{0.0f, 0.0f, 0.0f}, {}},
        {{0.0f, 0.8f, 0.0f}, {"piece leaves Cotton"}},
    };
    for (const auto& s : steps) {
        heard.clear();
        piece.transform().localPosition = s.at;
        Physics2D::Instance().Step();
        EXPECT_EQ(heard, s.heard) << "at " << s.at.x << ", " << s.at.y;
    }
}

TEST_F(CircleCollider2DTest, OnlyBoxesAreListedForTheParticlesToBounceOff) {
    MakeCircle("Round", {0, 0, 0}, 1.0f, "Wall");
    MakeBox("Square", {5, 0, 0}, {1, 1}, "Wall");
    std::vector<BoxCollider2D*> out;
    // The circle carries the same tag, so it is its shape that keeps it off the list.
    Physics2D::Instance().CollidersTagged({"Wall"}, out);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0]->gameObject().name, "Square");
}

TEST_F(CircleCollider2DTest, AListenerWrittenForBoxesHearsOnlyOfBoxes) {
    CircleCollider2D& piece = MakeCircle("Piece", {0, 0, 0}, 0.5f, "Piece");
    std::vector<std::string> heard;
    piece.onTriggerEnter.AddListener([&](BoxCollider2D& box) { heard.push_back("box " + box.gameObject().tag); });
    piece.onTriggerEnter.AddListener([&](Collider2D& any) { heard.push_back("any " + any.gameObject().tag); });
    MakeCircle("Other", {0.5f, 0, 0}, 0.5f, "Round");
    MakeBox("Lane", {-0.5f, 0, 0}, {1, 1}, "Cotton");
    // Both neighbours already overlap the piece, so a single step reports both contacts. The
    // circle reaches just the listener that takes any collider; the lane reaches both, in the
    // order they were added.
    Physics2D::Instance().Step();
    EXPECT_EQ(heard, (std::vector<std::string>{"any Round", "box Cotton", "any Cotton"}));
}
