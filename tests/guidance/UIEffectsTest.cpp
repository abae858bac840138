/*
 * Checks small UI components frame by frame: a blinking colour, two kinds of sliding panel, a
 * setter for grid cell sizes and a component that hides what has no picture. Where a component
 * needs settings, a callback passed to AddComponent fills them in before its start-up work, so
 * some results can be checked before any frame has run. After that the tests call the component,
 * step a counted number of frames and compare colour, position, size or visibility.
 */
#include <cmath>

#include "guidance/DeactivateSelf.h"
#include "guidance/MoveTowards.h"
#include "guidance/MoveTowards2.h"
#include "guidance/UIBlink.h"
#include "guidance/UIGridLayoutSizeSetter.h"
#include "platform/runtime/Debug.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIBuilder.h"
#include "support/RuntimeTest.h"

using pw::Color;
using pw::GameObject;
using pw::Vector2;

namespace {

// From start to peak, red and green rise by different amounts while blue falls, so a wrong blend
// shows in at least one channel.
constexpr Color kStart{0.2f, 0.2f, 0.2f, 1.0f};
constexpr Color kPeak{1.0f, 0.6f, 0.0f, 1.0f};

// Alpha is not compared; it is 1 in the start, middle and peak colours alike.
void ExpectColorNear(Color actual, Color expected, float tolerance) {
    EXPECT_NEAR(actual.r, expected.r, tolerance);
    EXPECT_NEAR(actual.g, expected.g, tolerance);
    EXPECT_NEAR(actual.b, expected.b, tolerance);
}

} // namespace

class UIEffectsTest : public RuntimeTest {
protected:
    // Frames of 1/60 s: a blink of speed 2 rises over 30 of them.
    UIBlink& AddBlink(float speed) {
        GameObject& canvas = pw::UIBuilder::CreateCanvas("Canvas");
        image = &pw::UIBuilder::CreatePanel(canvas.transform(), "Glow", kStart);
        return image->gameObject().AddComponent<UIBlink>([&](UIBlink& b) {
            b.ImageToBlink = pw::Ref<pw::Image>(image);
            b.HighlightColor = kPeak;
            b.blinkSpeed = speed;
        });
    }
    // Null until AddBlink has run.
    pw::Image* image = nullptr;
};

TEST_F(UIEffectsTest, ABlinkOfSpeedTwoPeaksAtHalfASecondAndIsBackAfterOne) {
    // Halfway between kStart and kPeak: red (0.2 + 1.0) / 2 = 0.6, green (0.2 + 0.6) / 2 = 0.4,
    // blue (0.2 + 0.0) / 2 = 0.1.
    constexpr Color kMid{0.6f, 0.4f, 0.1f, 1.0f};
    // Within a frame's step of the blend (1/30 at this speed).
    constexpr float kOneFrame = 0.03f;
    UIBlink& blink = AddBlink(2.0f);
    blink.StartHighlight();
    EXPECT_TRUE(blink.currentlyUpdating);
    // 15 frames are 0.25 s, which at speed 2 is half of the rise.
    Frames(15);
    ExpectColorNear(image->color, kMid, 0.001f);
    Frames(15);
    // At the turning points the blend may be a frame off. A step of 1/30 on red, the widest
    // channel at 0.8, is about 0.027, just inside the tolerance.
    ExpectColorNear(image->color, kPeak, kOneFrame);
    Frames(30);
    ExpectColorNear(image->color, kStart, kOneFrame);
    Frames(15);
    ExpectColorNear(image->color, kMid, kOneFrame);  // it keeps blinking until stopped
}

TEST_F(UIEffectsTest, StartingTwiceRunsOneBlinkAndStoppingRestoresTheColour) {
    UIBlink& blink = AddBlink(2.0f);
    blink.StartHighlight();
    Frames(10);
    blink.StartHighlight();
    // 10 + 20 frames reach the peak counted from the first start. Had the second start begun
    // again, the blend would be two thirds up, with red near 0.73 instead of 1.
    Frames(20);
    // A second task would have written its own blend over the first one's.
    ExpectColorNear(image->color, kPeak, 0.03f);

    blink.StopHighlight();
    // Stopping only asks the task to end; the task itself puts the colour back on the next frame.
    EXPECT_TRUE(blink.Task_Blink.IsRunning()) << "the blink ends at its next frame";
    Frames(1);
    EXPECT_FALSE(blink.Task_Blink.IsRunning());
    EXPECT_EQ(image->color, kStart);

    blink.StartHighlight();
    Frames(5);
    EXPECT_NE(image->color, kStart) << "a later start begins a fresh blink";
}

TEST_F(UIEffectsTest, StartingRightAfterAStopKeepsTheBlinkGoing) {
    UIBlink& blink = AddBlink(1.0f);
    blink.StartHighlight();
    Frames(10);
    blink.StopHighlight();
    // No frame runs between stop and start, so the running task has not yet seen the stop and the
    // start must take it back.
    blink.StartHighlight();
    Frames(10);
    EXPECT_TRUE(blink.Task_Blink.IsRunning());
    EXPECT_TRUE(blink.currentlyUpdating);
    // At speed 1 the rise lasts 60 frames, so the colour cannot have returned to its start by
    // itself after 20.
    EXPECT_NE(image->color, kStart);
}

TEST_F(UIEffectsTest, HidingABlinkingImageGivesItsColourBack) {
    UIBlink& blink = AddBlink(1.0f);
    blink.StartHighlight();
    Frames(20);
    // No frame is stepped afterwards, so the colour has to be restored and the task ended within
    // this call.
    image->gameObject().SetActive(false);
    EXPECT_EQ(image->color, kStart);
    EXPECT_FALSE(blink.Task_Blink.IsRunning());
}

// A panel with 100 units to travel at 100 units a second, so a full trip takes 60 frames.
class MoveTowardsTest : public RuntimeTest {
protected:
    // optimise decides whether the panel hides itself once it is home again.
    MoveTowards& AddPanel(bool optimise) {
        GameObject& canvas = pw::UIBuilder::CreateCanvas("Canvas");
        GameObject& panel = pw::UIBuilder::CreateNode(canvas.transform(), "Drawer");
        rect = &pw::RectTransform::Of(panel);
        rect->Place({0, 0}, {100, 100}, {0, 0});
        return panel.AddComponent<MoveTowards>([&](MoveTowards& m) {
            m.movePosition = {100, 0};
            m.speed = 100;
            m.optimise = optimise;
        });
    }
    pw::RectTransform* rect = nullptr;
};

TEST_F(MoveTowardsTest, OneHundredUnitsASecondThereAndBackThenHidden) {
    MoveTowards& move = AddPanel(true);
    Frames(1);
    EXPECT_EQ(move.startPosition, Vector2{}) << "a zero home is where the panel stands";
    move.MoveForward();
    Frames(30);
    EXPECT_NEAR(rect->anchoredPosition.x, 50.0f, 0.01f);
    // With the 30 before, one frame more than the trip needs. That absorbs rounding, and the exact
    // comparison shows that the panel neither overshoots nor stops short.
    Frames(31);
    EXPECT_EQ(rect->anchoredPosition, (Vector2{100, 0})) << "it stops on its place";
    move.MoveBackward();
    // One frame short of the way home, so the panel must still be shown; the next frame both
    // brings it home and hides it.
    Frames(59);
    EXPECT_TRUE(move.gameObject().activeSelf());
    Frames(1);
    EXPECT_NEAR(rect->anchoredPosition.x, 0.0f, 0.05f);
    EXPECT_FALSE(move.gameObject().activeSelf()) << "home again, it hides";

    move.MoveForward();
    EXPECT_TRUE(move.gameObject().activeSelf());
    EXPECT_TRUE(move.moveforward);
    EXPECT_FALSE(move.movebackward);
}

TEST_F(MoveTowardsTest, WithoutOptimiseItStaysShownAtHome) {
    MoveTowards& move = AddPanel(false);
    Frames(1);
    move.MoveForward();
    Frames(30);
    move.MoveBackward();
    // The panel is 50 units out after 30 frames, so 40 frames back are more than enough to arrive.
    Frames(40);
    EXPECT_EQ(rect->anchoredPosition, Vector2{});
    EXPECT_TRUE(move.gameObject().activeSelf());
}

TEST_F(MoveTowardsTest, ForceStartTakesTheShownPlaceFromThePanelAndKeepsChosenAxes) {
    GameObject& canvas = pw::UIBuilder::CreateCanvas("Canvas");
    GameObject& panel = pw::UIBuilder::CreateNode(canvas.transform(), "TopBar");
    pw::RectTransform& r = pw::RectTransform::Of(panel);
    r.Place({0, 0}, {540, 96}, {20, 30});
    MoveTowards& move = panel.AddComponent<MoveTowards>([&](MoveTowards& m) {
        m.startPosition = {20, -200};
        m.forceStart = true;
        m.leaveX = true;
        m.speed = 1000;
    });
    // Checked before any frame: forceStart takes the panel's placed position as the target and
    // moves the panel to startPosition while the component is being added.
    EXPECT_EQ(move.movePosition, (Vector2{20, 30}));
    EXPECT_EQ(r.anchoredPosition, (Vector2{20, -200}));
    Frames(1);
    EXPECT_EQ(move.startPosition, (Vector2{20, -200}));
    move.MoveForward();
    // The x is 20 at both ends, so the way is 230 units in y. At 1000 units a second that is 0.23
    // s, or 14 frames.
    Frames(20);
    EXPECT_EQ(r.anchoredPosition, (Vector2{20, 30}));
}

TEST_F(UIEffectsTest, MoveTowards2PlacesTheContentAtOnceAndEndsAboutASecondLater) {
    GameObject& canvas = pw::UIBuilder::CreateCanvas("Canvas");
    GameObject& banner = pw::UIBuilder::CreateNode(canvas.transform(), "Banner");
    pw::RectTransform& r = pw::RectTransform::Of(banner);
    r.Place({0, 0}, {200, 60}, {0, -100});
    // The component sits on the canvas and not on the banner, so its own object stays active while
    // the banner is hidden.
    MoveTowards2& move = canvas.AddComponent<MoveTowards2>([&](MoveTowards2& m) {
        m.content = pw::Ref<pw::RectTransform>(&r);
        m.MovePos = {0, 40};
        m.disableWhileForward = true;
    });
    EXPECT_EQ(move.StartPos, (Vector2{0, -100}));
    banner.SetActive(false);
    move.Move();
    EXPECT_TRUE(banner.activeSelf());
    Frames(1);
    EXPECT_EQ(r.anchoredPosition, (Vector2{0, 40}));
    // 59 frames since Move, just under a second, so the move has not ended; the 3 frames after
    // that carry it past the end.
    Frames(58);
    EXPECT_TRUE(banner.activeSelf());
    Frames(3);
    EXPECT_FALSE(banner.activeSelf()) << "the forward move hides the content as it ends";
    EXPECT_FALSE(move.moveForward);

    move.Back();
    Frames(1);
    EXPECT_EQ(r.anchoredPosition, (Vector2{0, -100}));
    Frames(70);
    EXPECT_TRUE(banner.activeSelf()) << "going back hides nothing unless asked";
}

TEST_F(UIEffectsTest, GridCellsFollowTheColumnCountOrTheSampleSlot) {
    GameObject& canvas = pw::UIBuilder::CreateCanvas("Canvas");
    GameObject& content = pw::UIBuilder::CreateNode(canvas.transform(), "Content");
    pw::RectTransform::Of(content).Place({0, 0}, {400, 300});
    GameObject& anchor = pw::UIBuilder::CreateNode(canvas.transform(), "SlotAnchor");
    pw::RectTransform::Of(anchor).Place({0, 0}, {120, 150});
    pw::GridLayoutGroup& grid = content.AddComponent<pw::GridLayoutGroup>();
    grid.spacing = {10, 10};

    struct Case {
        bool byAnchor;
        bool byColumns;
        Vector2 cell;
    };
    // By columns, the 400 wide content gives 400 / 4 - 10 = 90, with one spacing taken off each
    // column's share, and the cell is square. When both flags are set, the column count wins over
    // the sample slot.
    for (const Case& c : {Case{false, true, {90, 90}}, Case{true, false, {120, 150}}, Case{true, true, {90, 90}}}) {
        // A size no case expects, so a setter that does nothing cannot pass on a leftover value.
        grid.cellSize = {1, 1};
        UIGridLayoutSizeSetter& setter = content.AddComponent<UIGridLayoutSizeSetter>([&](UIGridLayoutSizeSetter& s) {
            s.Grid = pw::Ref<pw::GridLayoutGroup>(&grid);
            s.SetSizeByAnchor = c.byAnchor;
            s.ItemSlotAnchor = pw::Ref<pw::RectTransform>(&pw::RectTransform::Of(anchor));
            s.SetSizeByColumnCount = c.byColumns;
            s.columnCount = 4;
            s.Content = pw::Ref<pw::RectTransform>(&pw::RectTransform::Of(content));
        });
        EXPECT_EQ(grid.cellSize, c.cell) << "by anchor " << c.byAnchor << ", by columns " << c.byColumns;
        setter.SetGridSize(33, 44);
        EXPECT_EQ(grid.cellSize, (Vector2{33, 44}));
        // Removed, with a frame to let that take effect, before the next case adds its own setter
        // to the same object.
        GameObject::Destroy(&setter);
        Frames(1);
    }
}

TEST_F(UIEffectsTest, AGridWithoutColumnsIsReportedAndKeepsItsCells) {
    GameObject& canvas = pw::UIBuilder::CreateCanvas("Canvas");
    pw::GridLayoutGroup& grid = canvas.AddComponent<pw::GridLayoutGroup>();
    grid.cellSize = {50, 50};
    // Must exist before the setter is added, because the error is logged during AddComponent.
    // columnCount is left at its default, the 0 named in the message.
    pw::LogCapture capture;
    canvas.AddComponent<UIGridLayoutSizeSetter>([&](UIGridLayoutSizeSetter& s) {
        s.Grid = pw::Ref<pw::GridLayoutGroup>(&grid);
        s.SetSizeByColumnCount = true;
        s.Content = pw::Ref<pw::RectTransform>(&pw::RectTransform::Of(canvas));
    });
    EXPECT_TRUE(capture.ContainsError("columnCount 0 on Canvas"));
    EXPECT_EQ(grid.cellSize, (Vector2{50, 50}));
}

TEST_F(UIEffectsTest, DeactivateSelfHidesTheObjectOrTheImageWhileThereIsNoPicture) {
    GameObject& canvas = pw::UIBuilder::CreateCanvas("Canvas");
    pw::Image& whole = pw::UIBuilder::CreatePanel(canvas.transform(), "VapePicture");
    DeactivateSelf& hideObject = whole.gameObject().AddComponent<DeactivateSelf>();
    pw::Image& icon = pw::UIBuilder::CreatePanel(canvas.transform(), "Icon");
    icon.sprite = {"Art/UI/coin.svg"};
    DeactivateSelf& hideImage = icon.gameObject().AddComponent<DeactivateSelf>([](DeactivateSelf& d) { d.disable = DeactivateSelf::Disable::Image; });
    // The first check comes with the first frame: the panel without a sprite is hidden, while the
    // icon with one keeps its image.
    Frames(1);
    EXPECT_FALSE(whole.gameObject().activeSelf());
    EXPECT_TRUE(icon.enabled());

    whole.sprite = {"Art/UI/coin.svg"};
    // Called directly on a component whose object is inactive, and this call brings the object
    // back.
    hideObject.Recheck();
    EXPECT_TRUE(whole.gameObject().activeSelf());
    icon.sprite = {};
    hideImage.Recheck();
    EXPECT_FALSE(icon.enabled());
    // In Image mode only the picture is switched off; the object stays active.
    EXPECT_TRUE(icon.gameObject().activeSelf());
}
