#include <vector>

#include <gtest/gtest.h>

#include "platform/gfx/Camera.h"
#include "platform/ui/PointerDrag2D.h"
#include "platform/ui/UITestSupport.h"

using namespace pw;

namespace {

// A bundle lying in the world, carried by the finger. The camera sees 96 canvas units per world unit
// with the world's origin at the canvas middle (270, 480), so the bundle at (0, -3) lies under
// (270, 768).
class PointerDrag2DTest : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        GameObject& eye = GameObject::Create("Main Camera");
        eye.tag = "MainCamera";
        eye.transform().localPosition = {0, 0, -10};
        eye.AddComponent<Camera>();
        bundle = &GameObject::Create("Bundle");
        bundle->transform().localPosition = {0, -3, 2};
        drag = &bundle->AddComponent<PointerDrag2D>();
        drag->onDragEnd.AddListener([this](Vector2 at) { ends.push_back(at); });
        Frames(1);
    }
    Vector3 At() const { return bundle->transform().position(); }

    GameObject* bundle = nullptr;
    PointerDrag2D* drag = nullptr;
    std::vector<Vector2> ends;
};

void ExpectAt(Vector3 at, Vector3 want) {
    EXPECT_NEAR(at.x, want.x, 1e-4f);
    EXPECT_NEAR(at.y, want.y, 1e-4f);
    EXPECT_FLOAT_EQ(at.z, want.z) << "the depth stays";
}

TEST_F(PointerDrag2DTest, AGrabbedObjectFollowsTheFingerByItsGripOrUnderItAndLetsGoAtTheRelease) {
    const struct {
        bool keepGrip;
        Vector3 afterGrab, afterMove;
    } cases[] = {
        // Gripped a quarter unit right of its middle, it does not jump under the fingertip.
        {true, {0, -3, 2}, {1, 0, 2}},
        // Taken from somewhere else (a pack on the UI), it goes to the finger.
        {false, {0.25f, -3, 2}, {1.25f, 0, 2}},
    };
    for (const auto& c : cases) {
        bundle->transform().localPosition = {0, -3, 2};
        ends.clear();
        Input::Push({0, PointerPhase::Down, {294, 768}});
        drag->Grab({294, 768}, c.keepGrip);
        ExpectAt(At(), c.afterGrab);
        Frames(1);
        Move({390, 480});
        EXPECT_TRUE(drag->Dragging());
        ExpectAt(At(), c.afterMove);
        Release({486, 480});
        EXPECT_FALSE(drag->Dragging());
        ExpectAt(At(), {c.afterMove.x + 1.0f, 0, 2});
        ASSERT_EQ(ends.size(), 1u);
        EXPECT_NEAR(ends[0].x, c.afterMove.x + 1.0f, 1e-4f);
        // Moves after the release leave it lying.
        Move({100, 100});
        ExpectAt(At(), {c.afterMove.x + 1.0f, 0, 2});
        EXPECT_EQ(ends.size(), 1u);
    }
}

TEST_F(PointerDrag2DTest, LettingGoStopsTheCarryWithoutReportingADrop) {
    Input::Push({0, PointerPhase::Down, {270, 768}});
    drag->Grab({270, 768}, true);
    Frames(1);
    drag->LetGo();
    Move({366, 768});
    Release({366, 768});
    ExpectAt(At(), {0, -3, 2});
    EXPECT_TRUE(ends.empty());
}

} // namespace
