/*
 * Checks the rectangles that anchors, stretching, parent scale and layout groups produce. The
 * tests build a tree on the 540 x 960 canvas, change settings on a transform or group, and compare
 * CanvasRect with numbers worked out by hand. They run no frames in between, so a changed setting
 * has to show in the very next CanvasRect.
 */
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/UIBuilder.h"
#include "UITestSupport.h"

using namespace pw;

class UILayoutTest : public UITest {};

TEST_F(UILayoutTest, AnchorsPivotAndStretchPlaceARectInsideItsParent) {
    struct Case {
        const char* what;
        Vector2 anchorMin, anchorMax, pivot, sizeDelta, position;
        Rect expected;
    };
    // The parent is a 200 x 100 panel at (100, 200).
    const Case cases[] = {
        {"centred point anchor", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {40, 20}, {0, 0}, {180, 240, 40, 20}},
        {"top-left anchor, top-left pivot, offset", {0, 0}, {0, 0}, {0, 0}, {40, 20}, {10, 5}, {110, 205, 40, 20}},
        {"bottom-right anchor and pivot", {1, 1}, {1, 1}, {1, 1}, {40, 20}, {-10, -5}, {250, 275, 40, 20}},
        {"stretch with a 10 inset all round", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -20}, {0, 0}, {110, 210, 180, 80}},
        {"stretched across the top, fixed height", {0, 0}, {1, 0}, {0.5f, 0}, {0, 30}, {0, 0}, {100, 200, 200, 30}},
    };
    GameObject& canvas = UIBuilder::CreateCanvas("Canvas");
    GameObject& parent = Box(canvas.transform(), "Parent", 100, 200, 200, 100);
    // Size is the anchor span times the parent's size plus sizeDelta, and the pivot is the point
    // of the child that sits at anchor plus position. Bottom right: (300, 300) + (-10, -5) - (40,
    // 20) gives (250, 275). Stretched: 200 - 20 = 180 wide and 100 - 20 = 80 high. The children
    // pile up in one parent, which has no layout group to shift them.
    for (const Case& c : cases) {
        GameObject& child = GameObject::Create(c.what, &parent.transform());
        RectTransform& rt = RectTransform::Of(child);
        rt.SetAnchors(c.anchorMin, c.anchorMax);
        rt.pivot = c.pivot;
        rt.sizeDelta = c.sizeDelta;
        rt.anchoredPosition = c.position;
        EXPECT_EQ(rt.CanvasRect(), c.expected) << c.what;
        Rect drawn;
        ASSERT_TRUE(UIRoot::ScreenRectOf(child, drawn)) << c.what;
        EXPECT_EQ(drawn, c.expected) << c.what << ": the tree walk and the upward walk agree";
    }
}

TEST_F(UILayoutTest, StretchMarginsAndParentScaleCarryDownTheTree) {
    GameObject& canvas = UIBuilder::CreateCanvas("Canvas");
    GameObject& panel = UIBuilder::CreateNode(canvas.transform(), "Panel");
    RectTransform::Of(panel).Stretch(20, 40, 20, 40);
    // Insets of 20 at the sides and 40 at top and bottom leave 540 - 40 = 500 by 960 - 80 = 880.
    EXPECT_EQ(RectTransform::Of(panel).CanvasRect(), (Rect{20, 40, 500, 880}));

    // Scaled by half about its centre, the panel takes its children along.
    panel.transform().localScale = {0.5f, 0.5f, 1};
    GameObject& child = Box(panel.transform(), "Child", 0, 0, 100, 100);
    // The centre stays at (270, 480), so half of 500 x 880 starts at (270 - 125, 480 - 220) =
    // (145, 260).
    EXPECT_EQ(RectTransform::Of(panel).CanvasRect(), (Rect{145, 260, 250, 440}));
    EXPECT_EQ(RectTransform::Of(child).CanvasRect(), (Rect{145, 260, 50, 50}));
}

TEST_F(UILayoutTest, HorizontalGroupPlacesActiveChildrenInARow) {
    GameObject& canvas = UIBuilder::CreateCanvas("Canvas");
    GameObject& row = Box(canvas.transform(), "Row", 0, 100, 400, 80);
    auto& group = row.AddComponent<HorizontalLayoutGroup>();
    group.padding = {10, 10, 5, 5};
    group.spacing = 20;
    GameObject& a = Box(row.transform(), "A", 0, 0, 50, 30);
    GameObject& hidden = Box(row.transform(), "Hidden", 0, 0, 50, 30);
    GameObject& b = Box(row.transform(), "B", 0, 0, 70, 30);
    hidden.SetActive(false);

    EXPECT_EQ(RectTransform::Of(a).CanvasRect(), (Rect{10, 105, 50, 70})) << "heights fill the row by default";
    // Padding 10, A's 50 and one gap of 20 make 80; the hidden child adds neither its width nor a
    // second gap.
    EXPECT_EQ(RectTransform::Of(b).CanvasRect(), (Rect{80, 105, 70, 70})) << "an inactive child takes no room";

    // A's own height of 30 returns once expansion is off, so the group must not overwrite the
    // sizes the children were given.
    group.expandChildHeight = false;
    group.childAlignment = LayoutAlign::Center;
    // Content 50 + 20 + 70 = 140 in an inner width of 380.
    EXPECT_EQ(RectTransform::Of(a).CanvasRect(), (Rect{130, 125, 50, 30}));

    group.expandChildWidth = true;
    // Each share is (380 - 20) / 2 = 180, so B starts at 10 + 180 + 20 = 210.
    EXPECT_EQ(RectTransform::Of(b).CanvasRect(), (Rect{210, 125, 180, 30})) << "two equal shares of the row";

    // Expansion goes off first so that the row is measured from the children's own widths: 10 + 50
    // + 20 + 70 + 10 = 160.
    group.expandChildWidth = false;
    group.fitContent = true;
    EXPECT_EQ(RectTransform::Of(row).CanvasRect().w, 160.0f) << "padding plus content";
}

TEST_F(UILayoutTest, GridFillsRowsAndFitsItsHeight) {
    GameObject& canvas = UIBuilder::CreateCanvas("Canvas");
    GameObject& content = Box(canvas.transform(), "Content", 0, 0, 400, 10);
    auto& grid = content.AddComponent<GridLayoutGroup>();
    grid.cellSize = {90, 90};
    grid.spacing = {10, 10};
    grid.fitContent = true;
    std::vector<GameObject*> cells;
    // The cells' own 1 x 1 size must give way to cellSize.
    for (int i = 0; i < 6; ++i) cells.push_back(&Box(content.transform(), "Cell" + std::to_string(i), 0, 0, 1, 1));

    EXPECT_EQ(grid.ColumnCount(400), 4) << "4 x 90 + 3 x 10 = 390 fits in 400";
    EXPECT_EQ(RectTransform::Of(*cells[3]).CanvasRect(), (Rect{300, 0, 90, 90}));
    EXPECT_EQ(RectTransform::Of(*cells[4]).CanvasRect(), (Rect{0, 100, 90, 90})) << "the fifth cell opens row two";
    // 2 x 90 + 10 = 190 replaces the content's own height of 10.
    EXPECT_EQ(RectTransform::Of(content).CanvasRect().h, 190.0f) << "two rows";

    grid.constraint = GridConstraint::FixedColumnCount;
    grid.constraintCount = 2;
    // Index 5 in two columns is row 2, column 1, with 100 units from one cell to the next. Three
    // rows then need 3 x 90 + 2 x 10 = 290.
    EXPECT_EQ(RectTransform::Of(*cells[5]).CanvasRect(), (Rect{100, 200, 90, 90}));
    EXPECT_EQ(RectTransform::Of(content).CanvasRect().h, 290.0f);
}
