/*
 * Checks where MessageBand puts a banner on a screen 540 wide and 960 high. A shown banner goes to
 * the lowest strip free of controls, keeping a gap of 6; if there is none, it covers as little as
 * it can and lets taps through. The tests lay out controls, activate the banner, run frames so
 * that it can settle and then read its place or tap it. Its place is worked out again while it is
 * up, so later changes on the screen move it too.
 */
#include "platform/runtime/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/MessageBand.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UIBuilder.h"
#include "UITestSupport.h"

using namespace pw;

namespace {

// A banner 500 x 80 whose authored place is the canvas top.
GameObject& Banner(GameObject& canvas) {
    Image& banner = UIBuilder::CreatePanel(canvas.transform(), "Banner", Theme::PanelRaised, 12.0f);
    banner.raycastTarget = true;
    // The authored top of 10 equals none of the expected positions, so a banner that stayed where
    // it was would be noticed.
    RectTransform::Of(banner.gameObject()).Place({0.5f, 0.0f}, {500.0f, 80.0f}, {0.0f, 10.0f});
    banner.gameObject().AddComponent<MessageBand>();
    // The banner starts inactive so that a test can finish its layout before showing it.
    banner.gameObject().SetActive(false);
    return banner.gameObject();
}

// Rows are placed across the full width of 540, so a row blocks its whole height for the banner.
struct Row {
    float top;
    float height;
};

} // namespace

class MessageBandTest : public UITest {};

TEST_F(MessageBandTest, AShownBannerTakesTheLowestBandWithoutAControl) {
    struct Case {
        const char* what;
        std::vector<Row> buttons;
        float expectedTop;
    };
    // Expected tops come from the height of 80 and the gap of 6: 960 - 86 = 874 on an empty
    // screen, 830 - 86 = 744 above the bar. Between 740 and 830 there are 90 units, but 6 + 80 + 6
    // = 92 are needed, so the third case goes to 700 - 86 = 614. The fourth gives 100 - 86 = 14.
    const Case cases[] = {
        {"an empty screen: just above the bottom edge", {}, 874.0f},
        {"a bottom bar: just above it", {{830.0f, 120.0f}}, 744.0f},
        {"a gap one gap too small is passed over for the next", {{830.0f, 120.0f}, {700.0f, 40.0f}}, 614.0f},
        {"room only at the top", {{100.0f, 860.0f}}, 14.0f},
        {"a screen full of controls: where it covers least", {{0.0f, 960.0f}}, 874.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject& canvas = UIBuilder::CreateCanvas("Canvas");
        for (const Row& row : c.buttons) {
            Button& button = UIBuilder::CreateButton(canvas.transform(), "Button", "Go");
            RectTransform::Of(button.gameObject()).Place({0.0f, 0.0f}, {540.0f, row.height}, {0.0f, row.top});
        }
        GameObject& banner = Banner(canvas);
        banner.SetActive(true);
        Frames(1);
        Rect shown;
        ASSERT_TRUE(UIRoot::ScreenRectOf(banner, shown));
        EXPECT_FLOAT_EQ(shown.y, c.expectedTop);
        EXPECT_FLOAT_EQ(shown.h, 80.0f);
        // The extra frame lets the canvas go, so its controls do not count in the next case.
        GameObject::Destroy(&canvas);
        Frames(1);
    }
}

TEST_F(MessageBandTest, BarsAndTextMayLieUnderABannerButControlsMoveIt) {
    GameObject& canvas = UIBuilder::CreateCanvas("Canvas");
    Slider& bar = UIBuilder::CreateNode(canvas.transform(), "Bar_Amount").AddComponent<Slider>();
    bar.interactable = false;
    // The bar spans 860 to 900, so it lies partly under a banner that reaches from 874 to 954.
    RectTransform::Of(bar.gameObject()).Place({0.0f, 0.0f}, {540.0f, 40.0f}, {0.0f, 860.0f});
    GameObject& banner = Banner(canvas);
    banner.SetActive(true);
    Frames(1);
    Rect shown;
    ASSERT_TRUE(UIRoot::ScreenRectOf(banner, shown));
    EXPECT_FLOAT_EQ(shown.y, 874.0f) << "a bar only shows a value";

    // A page that comes in beneath the shown banner with a control where it lies moves it.
    Button& button = UIBuilder::CreateButton(canvas.transform(), "Button_Start", "Start");
    // The button begins at 760, so the banner moves to 760 - 80 - 6 = 674 without being shown
    // anew.
    RectTransform::Of(button.gameObject()).Place({0.0f, 0.0f}, {540.0f, 200.0f}, {0.0f, 760.0f});
    Frames(1);
    ASSERT_TRUE(UIRoot::ScreenRectOf(banner, shown));
    EXPECT_FLOAT_EQ(shown.y, 674.0f);
}

TEST_F(MessageBandTest, ABannerShownOverAFullWindowMovesOffTheControlsOnceTheWindowGoes) {
    GameObject& canvas = UIBuilder::CreateCanvas("Canvas");
    Button& help = UIBuilder::CreateButton(canvas.transform(), "Button_Help", "?");
    RectTransform::Of(help.gameObject()).Place({0.0f, 0.0f}, {540.0f, 100.0f}, {0.0f, 0.0f});
    GameObject& overlay = UIBuilder::CreateCanvas("Canvas_Dialog", 10);
    // The help button and these four rows fill the screen from 0 to 900. The 60 units left at the
    // bottom are too few for the banner, so it has no free band until the dialog goes.
    for (float top : {100.0f, 300.0f, 500.0f, 700.0f}) {
        Button& toggle = UIBuilder::CreateButton(overlay.transform(), "Toggle", "On");
        RectTransform::Of(toggle.gameObject()).Place({0.0f, 0.0f}, {540.0f, 200.0f}, {0.0f, top});
    }
    GameObject& banner = Banner(canvas);
    banner.SetActive(true);
    Frames(1);
    GameObject::Destroy(&overlay);
    Frames(2);
    Rect shown;
    ASSERT_TRUE(UIRoot::ScreenRectOf(banner, shown));
    EXPECT_FLOAT_EQ(shown.y, 874.0f) << "the dialog's rows are gone, so nothing needs covering";
}

TEST_F(MessageBandTest, TapsPassThroughABannerThatHadNoFreeBand) {
    GameObject& canvas = UIBuilder::CreateCanvas("Canvas");
    Button& button = UIBuilder::CreateButton(canvas.transform(), "Button_Help", "?");
    RectTransform::Of(button.gameObject()).Stretch();
    int clicks = 0;
    button.onClick.AddListener([&] { ++clicks; });
    GameObject& other = UIBuilder::CreateCanvas("Canvas_Overlay", 10);
    // The button below fills its canvas, so no band is free. The banner is a raycast target on the
    // canvas with the higher order and would stop the tap if it did not give way for lack of room.
    GameObject& banner = Banner(other);
    banner.SetActive(true);
    Frames(1);
    TapNamed("Banner");
    EXPECT_EQ(clicks, 1) << "the banner is drawn on top but the button beneath hears the tap";
}
