/*
 * Drives the help view through frames, taps and key presses and reads back what reaches the
 * screen. The fixture builds a canvas with a button to highlight, a hidden help window and three
 * help entries; the tests then call DisplayWindow and CloseWindow and look at the texts, pictures,
 * button colour and listener count. The entry's open event and the highlight's press callback
 * write to one shared list, so their order can be checked too. Blinking and hiding take time, so
 * frames have to run between an action and the checks that depend on it.
 */
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "guidance/UIView_HelpMe.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/UIEventBus.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIBuilder.h"
#include "platform/ui/UIView.h"
#include "platform/ui/UITestSupport.h"

using pw::Color;
using pw::GameObject;
using HelpType = UIView_HelpMe::HelpType;

namespace {
// The red channels lie 0.7 apart, so the 0.03 tolerance in the blink test clearly tells rest from
// peak.
constexpr Color kShopColor{0.3f, 0.3f, 0.3f, 1.0f};
constexpr Color kPeak{1.0f, 0.8f, 0.2f, 1.0f};
}

// A help view over a screen with a "Shop" button; the visitShop help blinks that button.
class UIView_HelpMeTest : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        GameObject& canvas = pw::UIBuilder::CreateCanvas("Canvas");
        shop = &pw::UIBuilder::CreateButton(canvas.transform(), "Button_Shop", "Shop");
        pw::RectTransform::Of(shop->gameObject()).Place({0, 1}, {200, 100}, {20, -20});
        shopImage = shop->gameObject().GetComponent<pw::Image>();
        shopImage->color = kShopColor;

        GameObject& window = pw::UIBuilder::CreateNode(canvas.transform(), "Window_HelpMe");
        pw::RectTransform::Of(window).Place({0.5f, 0}, {400, 300}, {0, 100});
        view = &window.AddComponent<pw::UIView>();
        title = &pw::UIBuilder::CreateLabel(window.transform(), "Text_Title", "");
        info = &pw::UIBuilder::CreateLabel(window.transform(), "Text_Info", "");
        image1 = &pw::UIBuilder::CreatePanel(window.transform(), "Image_1");
        image2 = &pw::UIBuilder::CreatePanel(window.transform(), "Image_2");
        // The window starts hidden, so a test that finds it active knows that DisplayWindow showed
        // it.
        window.SetActive(false);

        help = &canvas.AddComponent<UIView_HelpMe>([&](UIView_HelpMe& h) {
            h.Window_HelpMe = pw::Ref<pw::UIView>(view);
            h.Text_Title = pw::Ref<pw::Text>(title);
            h.Text_Info = pw::Ref<pw::Text>(info);
            h.Image_1 = pw::Ref<pw::Image>(image1);
            h.Image_2 = pw::Ref<pw::Image>(image2);
            // Two entries share the visitShop type. This earlier one must lose to the one added
            // below, so its texts should not appear in any test.
            h.data_list.push_back(Entry("old shop help", HelpType::visitShop, "Old", "Old text"));
            UIView_HelpMe::Data_HelpMe shopHelp = Entry("shop help", HelpType::visitShop, "Visit the shop", "Buy parts");
            shopHelp.sprite_1 = {"Art/UI/nav_shop.svg"};
            // Runs when the entry is shown, which puts "shop help" in the list ahead of any
            // "pressed".
            shopHelp.events_open.AddListener([this] { opened.push_back("shop help"); });
            auto highlight = std::make_shared<UIView_HelpMe::Highlight>();
            highlight->Object = pw::Ref<pw::Image>(shopImage);
            highlight->Color = kPeak;
            // Speed 2 takes the colour to its peak in half a second and back in another half, so
            // one full blink lasts 60 test frames.
            highlight->Speed = 2.0f;
            highlight->ObjectButton = pw::Ref<pw::Button>(shop);
            highlight->HighlightPressedCallback.AddListener([this] { opened.push_back("pressed"); });
            shopHelp.Highlights.push_back(highlight);
            // The entry is copied into the list, but the highlight is held by shared pointer, so
            // the copy refers to the same highlight object.
            h.data_list.push_back(shopHelp);
            h.data_list.push_back(Entry("charge help", HelpType::needToCharge, "Charge", "Plug it in"));
        });
        Frames(1);
    }
    // Fills only the type and the texts. Sprites, events and highlights keep their defaults unless
    // the caller adds them before pushing the entry.
    static UIView_HelpMe::Data_HelpMe Entry(std::string name, HelpType type, std::string t, std::string i) {
        UIView_HelpMe::Data_HelpMe entry;
        entry.name = std::move(name);
        entry.type = type;
        entry.text_title = std::move(t);
        entry.text_info = std::move(i);
        return entry;
    }

    pw::Button* shop = nullptr;
    pw::Image* shopImage = nullptr;
    pw::UIView* view = nullptr;
    pw::Text* title = nullptr;
    pw::Text* info = nullptr;
    pw::Image* image1 = nullptr;
    pw::Image* image2 = nullptr;
    UIView_HelpMe* help = nullptr;
    // Shared log of open events and highlight presses, in the order they happened.
    std::vector<std::string> opened;
};

TEST_F(UIView_HelpMeTest, TheLastEntryOfATypeIsShownAtOnceWithItsPictures) {
    help->DisplayWindow(HelpType::visitShop);
    EXPECT_TRUE(view->gameObject().activeSelf());
    EXPECT_FALSE(view->IsAnimating()) << "help appears without animation";
    EXPECT_EQ(title->text, "Visit the shop");
    EXPECT_EQ(info->text, "Buy parts");
    EXPECT_EQ(opened, std::vector<std::string>{"shop help"});
    EXPECT_TRUE(image1->gameObject().activeSelf());
    EXPECT_EQ(image1->sprite.path, "Art/UI/nav_shop.svg");
    // The entry sets only sprite_1, so the second picture has to be hidden rather than shown
    // blank.
    EXPECT_FALSE(image2->gameObject().activeSelf());
}

TEST_F(UIView_HelpMeTest, ATypeWithoutAnEntryShowsAnEmptyView) {
    help->DisplayWindow(HelpType::visitShop);
    // Uses the overload that takes the type as a number. No entry has this type, so the shop texts
    // must be cleared, not left standing.
    help->DisplayWindow(static_cast<int>(HelpType::missing_cotton));
    EXPECT_TRUE(view->gameObject().activeSelf());
    EXPECT_EQ(title->text, "");
    EXPECT_EQ(info->text, "");
    EXPECT_FALSE(image1->gameObject().activeSelf());
    // A blink still running would be well off the resting colour after 20 frames, since it peaks
    // at 30 and returns at 60.
    Frames(20);
    EXPECT_EQ(shopImage->color, kShopColor) << "the earlier help's blink ended";
}

TEST_F(UIView_HelpMeTest, TheHighlightBlinksUntilTheViewClosesThenLetsGoOfItsButton) {
    help->DisplayWindow(HelpType::visitShop);
    EXPECT_TRUE(help->updateHighlights);
    // 30 frames are half a second, and 0.5 s times speed 2 is 1, the full peak colour.
    Frames(30);
    EXPECT_NEAR(shopImage->color.r, kPeak.r, 0.03f) << "speed 2 peaks after half a second";
    Frames(30);
    EXPECT_NEAR(shopImage->color.r, kShopColor.r, 0.03f) << "and is back after another half";

    Tap(Centre(shop->gameObject()));
    EXPECT_EQ(opened, (std::vector<std::string>{"shop help", "pressed"}));

    // Moves the blink off its resting colour, so the check after closing proves that the colour
    // was restored and did not just happen to match.
    Frames(7);
    help->CloseWindow();
    Frames(1);
    EXPECT_EQ(shopImage->color, kShopColor);
    EXPECT_FALSE(help->updateHighlights);
    // The colour is back after one frame, but hiding the window may take longer, so the active
    // flag is read only after these frames.
    Frames(30);
    EXPECT_FALSE(view->gameObject().activeSelf());
    Tap(Centre(shop->gameObject()));
    EXPECT_EQ(opened.size(), 2u) << "a closed help no longer answers the button";
}

TEST_F(UIView_HelpMeTest, TheBackKeyClosesTheHelpAsItsCloseDoes) {
    help->DisplayWindow(HelpType::visitShop);
    Frames(7);
    // CloseWindow is not called here. The key alone has to end the highlights at once and hide the
    // window later.
    Key(pw::Key::Back);
    EXPECT_FALSE(help->updateHighlights);
    Frames(30);
    EXPECT_FALSE(view->gameObject().activeSelf());
    EXPECT_EQ(shopImage->color, kShopColor) << "the blink ended with the help";
    Tap(Centre(shop->gameObject()));
    // Searches for "pressed" instead of expecting an empty list, because opening the help has
    // already logged "shop help".
    EXPECT_TRUE(std::find(opened.begin(), opened.end(), "pressed") == opened.end()) << "and let go of the button";
}

TEST_F(UIView_HelpMeTest, ShowingHelpAgainDoesNotStackBlinksOrLoseTheColour) {
    help->DisplayWindow(HelpType::visitShop);
    // Leaves the button in mid-blink: 12 frames are 0.2 s, and at speed 2 that is 0.4 of the way
    // to the peak. If the second DisplayWindow took this tint as the resting colour, closing would
    // restore the wrong one.
    Frames(12);
    help->DisplayWindow(HelpType::visitShop);
    Frames(12);
    help->CloseWindow();
    Frames(1);
    EXPECT_EQ(shopImage->color, kShopColor);
    EXPECT_EQ(shop->onClick.Count(), 0u);
    // Opens, closes and opens again with no frame in between, so a close still in progress must
    // neither remove the new listener nor leave the old one beside it.
    help->DisplayWindow(HelpType::visitShop);
    help->CloseWindow();
    help->DisplayWindow(HelpType::visitShop);
    Frames(3);
    EXPECT_EQ(shop->onClick.Count(), 1u) << "one highlight, one listener";
}

TEST_F(UIView_HelpMeTest, OpenIfNotOpenSendsItsEventOnlyWhileTheViewIsHidden) {
    // The sent events are kept for the whole bus, so earlier ones are dropped before counting.
    pw::UIEventBus::ClearSent();
    help->A_OpenUIViewIfNotCurrrentlyOpened(*view, "Open_Help");
    help->DisplayWindow(HelpType::needToCharge);
    // The view is showing by now, so this call must add nothing and the list keeps the single
    // event from the first call.
    help->A_OpenUIViewIfNotCurrrentlyOpened(*view, "Open_Help");
    EXPECT_EQ(pw::UIEventBus::Sent(), std::vector<std::string>{"Open_Help"});
}
