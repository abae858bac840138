/*
 * Draws small UI trees into a recording renderer and checks the calls that come out, not pixels.
 * The tests build canvases through UIBuilder, change sibling order, sorting order, fill or
 * rotation, and draw again through DrawnTexts, which refills the one recorder they share. What
 * they then compare is the order of the calls and their kind, rectangle, colour or corner points.
 * Auto-sized text is the exception: its font size is asked of the label directly, with the
 * renderer passed in.
 */
#include "platform/runtime/Quaternion.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UIBuilder.h"
#include "UITestSupport.h"

using namespace pw;

class UIDrawTest : public UITest {
protected:
    // Starts a new recorded frame before drawing, so a second draw in the same test is judged on
    // its own calls. Tests that care about shapes or colours ignore the returned texts and read
    // renderer.calls afterwards.
    std::vector<std::string> DrawnTexts() {
        renderer.BeginFrame({});
        UIRoot::Draw(renderer);
        return renderer.Texts();
    }
    RecordingRenderer renderer;
};

TEST_F(UIDrawTest, ParentsDrawBeforeChildrenAndCanvasesBySortingOrder) {
    // Top is created before Base yet expected last, so the order must come from sortingOrder (0
    // before 5) and not from creation.
    GameObject& top = UIBuilder::CreateCanvas("Top", 5);
    GameObject& base = UIBuilder::CreateCanvas("Base", 0);
    UIBuilder::CreateLabel(top.transform(), "T", "top");
    Text& panel = UIBuilder::CreateLabel(base.transform(), "P", "panel");
    UIBuilder::CreateLabel(panel.transform(), "C1", "child 1");
    UIBuilder::CreateLabel(panel.transform(), "C2", "child 2");
    Text& hidden = UIBuilder::CreateLabel(base.transform(), "H", "hidden");
    hidden.gameObject().SetActive(false);
    EXPECT_EQ(DrawnTexts(), (std::vector<std::string>{"panel", "child 1", "child 2", "top"}));

    hidden.gameObject().SetActive(true);
    // As first sibling the label now comes before "panel", while -1 sorts the Top canvas below
    // Base's 0.
    hidden.transform().SetAsFirstSibling();
    top.GetComponent<Canvas>()->sortingOrder = -1;
    EXPECT_EQ(DrawnTexts(), (std::vector<std::string>{"top", "hidden", "panel", "child 1", "child 2"}));
}

TEST_F(UIDrawTest, ScrollViewsClipTheirContentAndButtonsTintTheirPanel) {
    GameObject& canvas = UIBuilder::CreateCanvas("Canvas");
    GameObject& view = Box(canvas.transform(), "View", 0, 0, 200, 100);
    view.AddComponent<ScrollRect>();
    UIBuilder::CreateLabel(view.transform(), "Inside", "inside");
    Button& button = UIBuilder::CreateButton(canvas.transform(), "Go", "Go");
    button.interactable = false;
    DrawnTexts();
    std::vector<std::string> kinds;
    for (const auto& c : renderer.calls) kinds.push_back(c.kind);
    // Push and pop enclose the scroll view's own text; the button is a later sibling, so its panel
    // and label fall outside the clip.
    EXPECT_EQ(kinds, (std::vector<std::string>{"push", "text", "pop", "rounded", "text"}));
    EXPECT_EQ(renderer.calls[0].rect, (Rect{0, 0, 200, 100}));
    EXPECT_EQ(renderer.calls[3].color, Theme::Accent * Theme::ButtonDisabled);
    EXPECT_FLOAT_EQ(renderer.calls[4].color.a, Theme::TextOnAccent.a * Theme::ButtonDisabled.a) << "a disabled button's label fades too";
}

TEST_F(UIDrawTest, AutoSizedTextShrinksToFitAndBarsDrawTheirFill) {
    GameObject& canvas = UIBuilder::CreateCanvas("Canvas");
    Text& label = UIBuilder::CreateLabel(Box(canvas.transform(), "Box", 0, 0, 100, 100).transform(), "L", "0123456789");
    label.autoSize = true;
    label.fontSizeMin = 8;
    label.fontSizeMax = 40;
    // Ten characters of half the size each fit in 100 units at size 20.
    EXPECT_EQ(label.ResolvedFontSize(renderer, {0, 0, 100, 100}), 20.0f);
    // On one line, fifty characters at half the size each would need size 4 to fit (50 x 2 = 100),
    // so the minimum of 8 wins.
    label.text = "01234567890123456789012345678901234567890123456789";
    EXPECT_EQ(label.ResolvedFontSize(renderer, {0, 0, 100, 100}), 8.0f) << "never below the minimum";

    Image& bar = UIBuilder::CreatePanel(Box(canvas.transform(), "Bar", 0, 200, 200, 20).transform(), "Fill", Theme::Success, 0.0f);
    bar.fill = ImageFill::Horizontal;
    bar.fillAmount = 0.25f;
    // With the label hidden, the bar is the sole thing drawn. A quarter of its 200 units gives the
    // expected width of 50.
    label.gameObject().SetActive(false);
    DrawnTexts();
    ASSERT_EQ(renderer.calls.size(), 1u);
    EXPECT_EQ(renderer.calls[0].rect, (Rect{0, 200, 50, 20}));
    bar.fill = ImageFill::Radial;
    DrawnTexts();
    EXPECT_EQ(renderer.calls[0].kind, "geometry");
}

TEST_F(UIDrawTest, WhatLiesInsideATurnedObjectTurnsWithItAboutItsPivot) {
    GameObject& canvas = UIBuilder::CreateCanvas("Canvas");
    GameObject& bottle = Box(canvas.transform(), "Bottle", 100, 100, 100, 200);
    RectTransform& frame = RectTransform::Of(bottle);
    // Moving the pivot to the middle would shift the box, so the position moves with it: (100,
    // 100) plus half of 100 x 200 is (150, 200), and the bottle still covers the same area.
    frame.pivot = {0.5f, 0.5f};
    frame.anchoredPosition = {150, 200};
    GameObject& liquid = Box(bottle.transform(), "Liquid", 0, 100, 100, 100);
    liquid.AddComponent<Image>([](Image& i) { i.color = {0, 1, 0, 1}; });

    DrawnTexts();
    ASSERT_EQ(renderer.calls.size(), 1u);
    EXPECT_EQ(renderer.calls[0].kind, "rect") << "upright, the liquid is a plain rectangle";
    EXPECT_EQ(renderer.calls[0].rect, (Rect{100, 200, 100, 100}));

    bottle.transform().localRotation = Quaternion::Euler(0, 0, 90);
    DrawnTexts();
    ASSERT_EQ(renderer.calls.size(), 1u);
    EXPECT_EQ(renderer.calls[0].kind, "geometry");
    // A quarter turn counter-clockwise about the bottle's centre (150, 200) swings the lower half
    // out to the right.
    const std::vector<Vector2> expected = {{150, 250}, {150, 150}, {250, 150}, {250, 250}};
    // The corners run top left, top right, bottom right, bottom left of the upright liquid. With y
    // pointing down, this turn takes an offset (x, y) from the pivot to (y, -x): the top left
    // corner (100, 200) lies at (-50, 0), goes to (0, 50) and lands on (150, 250).
    ASSERT_EQ(renderer.lastGeometry.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(renderer.lastGeometry[i].position.x, expected[i].x, 1e-3f) << i;
        EXPECT_NEAR(renderer.lastGeometry[i].position.y, expected[i].y, 1e-3f) << i;
    }
}
