/*
 * Sends pointer presses, moves and releases into live UI trees and checks which control answers.
 * One fixture holds two overlapping buttons and logs clicks by name, for hit order, disabling,
 * sliders and the pressed look. The other holds a list in a scroll view and logs its drag events,
 * for dragging, gliding and springing back. Positions are canvas units with y pointing down, and
 * time advances by the frames the tests run.
 */
#include "platform/audio/AudioMixer.h"
#include "platform/runtime/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UIBuilder.h"
#include "platform/ui/UIRoot.h"
#include "UITestSupport.h"

using namespace pw;

class UIInputTest : public UITest {
protected:
    // Two overlapping buttons, "Back" drawn first, "Front" over its right half.
    void SetUp() override {
        UITest::SetUp();
        canvas = &UIBuilder::CreateCanvas("Canvas");
        // Back spans x 100 to 300 and Front 200 to 400, so at y 150 a tap at x 150 meets Back
        // alone, x 250 lies in both, and x 350 meets Front alone.
        back = &AddButton("Back", 100, 100, 200, 100);
        front = &AddButton("Front", 200, 100, 200, 100);
    }
    // Place takes the size before the position. The listener captures the name by value, because
    // the reference passed in may be gone by the time of the click.
    Button& AddButton(const std::string& name, float x, float y, float w, float h) {
        Button& b = UIBuilder::CreateButton(canvas->transform(), name, name);
        RectTransform::Of(b.gameObject()).Place({0, 0}, {w, h}, {x, y});
        b.onClick.AddListener([this, name] { clicks.push_back(name); });
        return b;
    }

    GameObject* canvas = nullptr;
    Button* back = nullptr;
    Button* front = nullptr;
    std::vector<std::string> clicks;
};

TEST_F(UIInputTest, TheTopmostButtonTakesTheTapOnReleaseOverIt) {
    Press({250, 150});
    EXPECT_TRUE(front->IsPressed());
    EXPECT_TRUE(clicks.empty()) << "nothing clicks on the press";
    Release({250, 150});
    EXPECT_EQ(clicks, std::vector<std::string>{"Front"});

    Tap({150, 150});
    EXPECT_EQ(clicks, (std::vector<std::string>{"Front", "Back"}));

    // Reordering the siblings changes which one is on top.
    front->transform().SetAsFirstSibling();
    Tap({250, 150});
    EXPECT_EQ(clicks.back(), "Back");
}

TEST_F(UIInputTest, APressIsOnlyAClickWhenReleasedOverTheSameButton) {
    // Pressed on Front, let go over empty canvas.
    Press({250, 150});
    Move({500, 500});
    Release({500, 500});
    // Pressed on empty canvas, let go over Front.
    Press({500, 500});
    Release({250, 150});
    // Pressed on Back, let go over Front: neither may click, although both points lie on a button.
    Press({150, 150});
    Release({350, 150});
    EXPECT_TRUE(clicks.empty());
    EXPECT_FALSE(front->IsPressed());
    EXPECT_FALSE(back->IsPressed());
}

TEST_F(UIInputTest, DisabledButtonsAndBlockingImagesSwallowTaps) {
    front->interactable = false;
    Tap({250, 150});
    EXPECT_TRUE(clicks.empty()) << "a disabled button still covers the one below";
    EXPECT_EQ(front->Tint(), Theme::ButtonDisabled);

    front->interactable = true;
    // The group becomes the canvas's last child, so Front stays above Back after moving into it.
    // Front's own flag is on again, which leaves the group's flag as the reason the tap fails.
    GameObject& group = UIBuilder::CreateNode(canvas->transform(), "Group");
    front->transform().SetParent(&group.transform(), false);
    group.AddComponent<CanvasGroup>().interactable = false;
    Tap({250, 150});
    EXPECT_TRUE(clicks.empty()) << "a non-interactable group disables its buttons";

    // The two flags differ: interactable off refuses the tap but still absorbs it, while
    // blocksRaycasts off takes the group's children out of the hit test.
    group.GetComponent<CanvasGroup>()->blocksRaycasts = false;
    Tap({250, 150});
    EXPECT_EQ(clicks, std::vector<std::string>{"Back"}) << "a group that lets taps through shows the button below";

    Image& cover = UIBuilder::CreatePanel(canvas->transform(), "Cover");
    Tap({150, 150});
    EXPECT_EQ(clicks.size(), 1u) << "a full-screen image on top takes the tap";
    cover.raycastTarget = false;
    Tap({150, 150});
    EXPECT_EQ(clicks.size(), 2u);
}

TEST_F(UIInputTest, InteractableSliderFollowsThePointer) {
    GameObject& o = Box(canvas->transform(), "Volume", 100, 500, 200, 20);
    Slider& slider = o.AddComponent<Slider>();
    slider.SetMaxValue(10);
    Press({150, 510});
    EXPECT_EQ(slider.value(), 0.0f) << "a progress bar ignores the pointer";
    // The first press ends before the slider is made interactable, so the next value comes from a
    // fresh press: (150 - 100) / 200 of the maximum 10 is 2.5.
    Release({150, 510});
    slider.interactable = true;
    Press({150, 510});
    EXPECT_FLOAT_EQ(slider.value(), 2.5f);
    // The bar ends at x 300. The held pointer keeps control beyond it and the value stops at the
    // maximum.
    Move({400, 510});
    EXPECT_FLOAT_EQ(slider.value(), 10.0f);
    Release({400, 510});
}

class ScrollRectTest : public UITest {
protected:
    // A 300-high viewport over a 1000-high list; a button sits in the list.
    void SetUp() override {
        UITest::SetUp();
        GameObject& c = UIBuilder::CreateCanvas("Canvas");
        GameObject& view = Box(c.transform(), "View", 0, 100, 400, 300);
        scroll = &view.AddComponent<ScrollRect>();
        GameObject& content = Box(view.transform(), "Content", 0, 0, 400, 1000);
        scroll->content = Ref<RectTransform>(content.GetComponent<RectTransform>());
        Button& item = UIBuilder::CreateButton(content.transform(), "Item", "Item");
        // The view starts at y 100, so the item covers y 150 to 250 on the canvas and a press at
        // (200, 200) lands on it.
        RectTransform::Of(item.gameObject()).Place({0, 0}, {400, 100}, {0, 50});
        item.onClick.AddListener([this] { ++clicks; });
        scroll->onDragBegin.AddListener([this](Vector2) { events.push_back("begin"); });
        scroll->onDragging.AddListener([this](Vector2) {
            // Repeated drag events collapse into one entry, so the log shows the order of events
            // without depending on how many moves were sent.
            if (events.empty() || events.back() != "drag") events.push_back("drag");
        });
        scroll->onDragEnd.AddListener([this](Vector2) { events.push_back("end"); });
    }
    // Zero at the start of the list and falling as the list is dragged up, down to 300 - 1000 =
    // -700 at its end.
    float Y() const { return scroll->content->anchoredPosition.y; }
    // Drags up by `distance` in `steps` frames.
    void Fling(float fromY, float distance, int steps) {
        Press({200, fromY});
        // Counting from 1 puts the last move on the release point, so the release itself adds no
        // jump. A distance of 200 in 10 steps moves 20 units a time.
        for (int i = 1; i <= steps; ++i) Move({200, fromY - distance * i / steps});
        Release({200, fromY - distance});
    }

    ScrollRect* scroll = nullptr;
    int clicks = 0;
    std::vector<std::string> events;
};

TEST_F(ScrollRectTest, DraggingMovesTheContentAndCancelsTheButtonPress) {
    Press({200, 200});
    Move({200, 195});
    EXPECT_EQ(Y(), 0.0f) << "a small wobble is still a tap";
    Move({200, 100});
    // The full 100 units since the press count, including the 5 that did not yet start a drag.
    EXPECT_EQ(Y(), -100.0f);
    EXPECT_TRUE(scroll->IsDragging());
    Release({200, 100});
    // The item travelled with the finger to y 50 to 150, so the release point still lies within
    // its rectangle; it is the drag that cancels the click.
    EXPECT_EQ(clicks, 0) << "a drag is no click";
    EXPECT_EQ(events, (std::vector<std::string>{"begin", "drag", "end"}));
    EXPECT_FALSE(scroll->IsDragging());
}

TEST_F(ScrollRectTest, InertiaCarriesTheContentOnAndSlowsDown) {
    // Clamped rather than elastic, so no spring mixes with the glide being measured.
    scroll->movementType = ScrollMovement::Clamped;
    Fling(380, 200, 10);
    const float released = Y();
    const float speed = std::abs(scroll->velocity().y);
    EXPECT_GT(speed, 500.0f) << "20 units a frame at 60 frames a second";
    Frames(30);
    EXPECT_LT(Y(), released) << "it glides on";
    EXPECT_LT(std::abs(scroll->velocity().y), speed * 0.5f);
    Frames(600);
    // Compared exactly: the speed has to reach zero, not just fade towards it.
    EXPECT_EQ(scroll->velocity().y, 0.0f);
    EXPECT_GE(Y(), -700.0f) << "clamped at the end of the list";

    scroll->inertia = false;
    // Back to the start, so the second fling has the whole 700 units of travel ahead and cannot be
    // stopped by the end of the list.
    scroll->ScrollToStart();
    Fling(380, 200, 10);
    const float stopped = Y();
    Frames(10);
    EXPECT_EQ(Y(), stopped) << "without inertia it stops where it was let go";
}

TEST_F(ScrollRectTest, ElasticContentStretchesPastItsEdgeAndSpringsBack) {
    // Without inertia, movement after the release can come from the spring alone.
    scroll->inertia = false;
    Press({200, 150});
    Move({200, 350});
    const float pulled = Y();
    EXPECT_GT(pulled, 0.0f);
    EXPECT_LT(pulled, 200.0f) << "pulling past the edge gives less than the pointer moved";
    Release({200, 350});
    Frames(6);
    EXPECT_LT(Y(), pulled * 0.5f) << "it springs back quickly";
    Frames(60);
    EXPECT_NEAR(Y(), 0.0f, 0.01f);
    EXPECT_EQ(scroll->OutOfBounds(), Vector2{});
}

TEST_F(ScrollRectTest, ScrollingRunsWhileTheGameIsPaused) {
    // At time scale 0 scaled time stands still, so the glide below has to run on unscaled time.
    Time::SetTimeScale(0.0f);
    scroll->movementType = ScrollMovement::Clamped;
    Fling(380, 200, 10);
    const float released = Y();
    Frames(10);
    EXPECT_LT(Y(), released);
}

// A pressed button sinks a little under the finger and clicks; a press near its edge still counts,
// since the release is judged against the button at its full size.
TEST_F(UIInputTest, APressedButtonSinksAndComesBackAndItsClickSounds) {
    AudioMixer& mixer = AudioMixer::Instance();
    // The mixer is shared by the whole process, so counts left by earlier clicks must go first.
    mixer.ResetPlayCounts();
    Rect full;
    ASSERT_TRUE(UIRoot::ScreenRectOf(back->gameObject(), full));
    // Two units inside the full-size corner, a point that a button shrinking towards its middle
    // may no longer cover.
    const Vector2 edge{full.x + 2, full.y + 2};
    Press(edge);
    Rect pressed;
    ASSERT_TRUE(UIRoot::ScreenRectOf(back->gameObject(), pressed));
    EXPECT_LT(pressed.w, full.w);
    EXPECT_LT(pressed.h, full.h);
    Frames(3);
    Release(edge);
    Rect after;
    ASSERT_TRUE(UIRoot::ScreenRectOf(back->gameObject(), after));
    EXPECT_FLOAT_EQ(after.w, full.w);
    EXPECT_FLOAT_EQ(after.h, full.h);
    EXPECT_EQ(clicks, std::vector<std::string>{"Back"});
    EXPECT_EQ(mixer.PlayCount("click"), 1);

    back->interactable = false;
    Tap(edge);
    ASSERT_TRUE(UIRoot::ScreenRectOf(back->gameObject(), after));
    EXPECT_FLOAT_EQ(after.w, full.w) << "a button that takes no taps does not sink";
    EXPECT_EQ(mixer.PlayCount("click"), 1);

    back->interactable = true;
    Press(edge);
    // No release follows, so hiding the button must itself undo the sunk size.
    back->gameObject().SetActive(false);
    back->gameObject().SetActive(true);
    ASSERT_TRUE(UIRoot::ScreenRectOf(back->gameObject(), after));
    EXPECT_FLOAT_EQ(after.w, full.w) << "hidden mid-press, it comes back at full size";
}
