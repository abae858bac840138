#include <functional>
#include <string>
#include <vector>

#include "home/EventSystem_2.h"
#include "platform/gfx/Camera.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/services/MobileServices.h"
#include "platform/services/RewardedAds.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/UIBuilder.h"
#include "UITestSupport.h"

using namespace pw;

namespace {

// A screen with a button, a hold control and, below the UI, a tappable world object; each is
// pressed the way a player presses it, with something shown on top and without.
class UICoverTest : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        // The player has answered the consent dialog, so ads and game services run.
        pw::MobileServices::Initialize();
        RewardedAds::Reset();
        GameObject& canvas = UIBuilder::CreateCanvas("Canvas");
        Button& buy = UIBuilder::CreateButton(canvas.transform(), "Buy", "Buy");
        RectTransform::Of(buy.gameObject()).Place({0, 0}, {200, 100}, {40, 200});
        buy.onClick.AddListener([this] { heard.push_back("Buy"); });
        Image& hold = UIBuilder::CreatePanel(canvas.transform(), "Hold");
        RectTransform::Of(hold.gameObject()).Place({0, 0}, {200, 100}, {300, 200});
        Record(hold.gameObject().AddComponent<EventSystem_2>(), "Hold");

        // The camera sees 96 canvas units per world unit, so the rock's middle is at (270, 768).
        GameObject& eye = GameObject::Create("Main Camera");
        eye.tag = "MainCamera";
        eye.transform().localPosition = {0, 0, -10};
        eye.AddComponent<Camera>();
        GameObject& rock = GameObject::Create("Rock");
        rock.transform().localPosition = {0, -3, 0};
        rock.AddComponent<BoxCollider2D>();
        Record(rock.AddComponent<EventSystem_2>(), "Rock");

        // A window over the whole canvas, as a cough or reward window lies over its stage.
        Image& window = UIBuilder::CreatePanel(canvas.transform(), "Window", Theme::Dim, 0);
        UIBuilder::CreateButton(window.transform(), "Window_OK", "OK");
        window.gameObject().SetActive(false);
        this->window = &window.gameObject();
        // A stage card along the bottom: it lies over the rock only.
        Image& card = UIBuilder::CreatePanel(canvas.transform(), "Card");
        RectTransform::Of(card.gameObject()).Place({0, 0}, {540, 260}, {0, 700});
        card.gameObject().SetActive(false);
        this->card = &card.gameObject();
        Frames(1);
    }
    void TearDown() override {
        RewardedAds::Reset();
        UITest::TearDown();
    }
    void Record(EventSystem_2& control, const std::string& name) {
        control.PointerDown.AddListener([this, name] { heard.push_back(name + " down"); });
        control.PointerUp.AddListener([this, name] { heard.push_back(name + " up"); });
    }
    // A tap on the button, a short hold on the control and a tap on the rock; what heard them.
    std::vector<std::string> PressEverything() {
        heard.clear();
        Tap({140, 250});
        Press({400, 250});
        Frames(3);
        Release({400, 250});
        Tap({270, 768});
        return heard;
    }

    GameObject* window = nullptr;
    GameObject* card = nullptr;
    std::vector<std::string> heard;
};

using Heard = std::vector<std::string>;

TEST_F(UICoverTest, WhatIsShownOnTopTakesThePressesInItsAreaAndNothingBeneathHearsThem) {
    const Heard everything{"Buy", "Hold down", "Hold up", "Rock down", "Rock up"};
    struct Row {
        const char* cover;
        std::function<void()> show;
        std::function<void()> hide;
        Heard heardUnder;
    };
    const std::vector<Row> rows{
        {"a window over everything", [this] { window->SetActive(true); }, [this] { window->SetActive(false); }, {}},
        {"an alert", [] { NativeDialogs::ShowAlert("Offline", "No connection.", {"OK"}, nullptr); },
         [] { NativeDialogs::Answer(0); }, {}},
        {"an ad", [] { RewardedAds::Show(); }, [] { RewardedAds::Skip(); }, {}},
        {"a card over the world object", [this] { card->SetActive(true); }, [this] { card->SetActive(false); },
         {"Buy", "Hold down", "Hold up"}},
        {"a toast, which lets taps pass", [] { NativeDialogs::ShowToast("Saved"); }, [] {}, everything},
    };
    EXPECT_EQ(PressEverything(), everything) << "with nothing on top, each hears its own press";
    for (const Row& row : rows) {
        SCOPED_TRACE(row.cover);
        row.show();
        Frames(1);
        EXPECT_EQ(PressEverything(), row.heardUnder);
        row.hide();
        Frames(1);
        EXPECT_EQ(PressEverything(), everything) << "once it has gone, the presses reach the screen again";
    }
}

TEST_F(UICoverTest, AnAlertEndsAHoldThatBeganBeneathIt) {
    Press({400, 250});
    Frames(2);
    EXPECT_EQ(heard, Heard{"Hold down"});
    NativeDialogs::ShowAlert("Offline", "No connection.", {"OK"}, nullptr);
    Frames(1);
    EXPECT_EQ(heard, (Heard{"Hold down", "Hold up"})) << "the hold ends as the alert comes up";
    Release({400, 250});
    EXPECT_EQ(heard, (Heard{"Hold down", "Hold up"}));
}

} // namespace
