/*
 * Plays ads through the overlay that RewardedAds puts up and checks what its listeners and the
 * screens beneath get to hear. A test calls Show, runs frames so that the overlay appears and its
 * countdown moves, then taps the skip or close button by name. The fixture's two listeners turn
 * the answers into lines in `answers`, which tests compare with the text they expect. The service
 * and the settings are shared by the tests, so SetUp and TearDown reset both.
 */
#include <string>
#include <vector>

#include "platform/input/Input.h"
#include "platform/runtime/Debug.h"
#include "platform/script/SceneQuery.h"
#include "platform/services/MobileServices.h"
#include "platform/services/RewardedAds.h"
#include "platform/storage/Settings.h"
#include "platform/ui/BackNavigation.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIBuilder.h"
#include "platform/ui/UITestSupport.h"

using pw::RewardedAds;

// The local ad service and its overlay, played through the overlay's buttons at 60 frames a second.
class RewardedAdsTest : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        // The player has answered the consent dialog, so ads and game services run.
        pw::MobileServices::Initialize();
        RewardedAds::Reset();
        pw::Settings::Reset();
        RewardedAds::OnCompleted().AddListener([this](const std::string& p) { answers.push_back("completed " + p); });
        RewardedAds::OnSkipped().AddListener([this](const std::string& p) { answers.push_back("skipped " + p); });
    }
    void TearDown() override {
        RewardedAds::Reset();
        pw::Settings::Reset();
        UITest::TearDown();
    }
    // Shown gives null for a node that is not on screen, and the result is used unchecked here, so
    // call this only while the overlay is up.
    static std::string Countdown() { return Shown("AdCountdown")->GetComponent<pw::Text>()->text; }

    std::vector<std::string> answers;
};

TEST_F(RewardedAdsTest, WatchedToTheEndTheAdIsClosedWithItsReward) {
    // The button is stretched over its canvas, so a tap reaches it unless something lies on top;
    // its click count tells whether the ad lets taps through.
    pw::Button& below = pw::UIBuilder::CreateButton(pw::UIBuilder::CreateCanvas("Canvas").transform(), "Below", "Below");
    pw::RectTransform::Of(below.gameObject()).Stretch();
    int belowClicks = 0;
    below.onClick.AddListener([&] { ++belowClicks; });

    ASSERT_TRUE(RewardedAds::Show(RewardedAds::kRewardBundleBonus));
    Frames(1);
    ASSERT_NE(Shown("AdOverlay"), nullptr);
    EXPECT_EQ(Countdown(), "Reward in 5");
    EXPECT_EQ(Shown("AdCloseButton"), nullptr) << "no reward before the countdown ends";
    EXPECT_FALSE(RewardedAds::IsReady()) << "one ad at a time";
    EXPECT_FALSE(RewardedAds::Close());

    Tap({30, 900});
    EXPECT_EQ(belowClicks, 0) << "the ad covers the screen";
    // 150 frames are 2.5 seconds, which leaves about 2.5 of the 5; the text rounds up, hence 3.
    // The next 150 use up the rest.
    Frames(150);
    EXPECT_EQ(Countdown(), "Reward in 3");
    Frames(150);
    EXPECT_EQ(Countdown(), "Reward earned");
    EXPECT_EQ(Shown("AdSkipButton"), nullptr);
    TapNamed("AdCloseButton");

    EXPECT_EQ(answers, std::vector<std::string>{"completed Reward_Bundle_Bonus"});
    EXPECT_EQ(Shown("AdOverlay"), nullptr);
    EXPECT_TRUE(RewardedAds::IsReady());
    Tap({30, 900});
    EXPECT_EQ(belowClicks, 1) << "taps reach the screen again";
}

TEST_F(RewardedAdsTest, SkippedMidwayTheAdTellsItsListenersSoAndPaysNothing) {
    ASSERT_TRUE(RewardedAds::Show());
    Frames(60);
    TapNamed("AdSkipButton");
    EXPECT_EQ(answers, std::vector<std::string>{"skipped DefaultRewardedVideo"});
    EXPECT_EQ(Shown("AdOverlay"), nullptr);

    // The countdown is the player's wall clock: a paused game does not hold the ad back.
    pw::Time::SetTimeScale(0.0f);
    // The setting is changed before Show so that this ad runs for 1 second instead of 5; 61 frames
    // are one more than that second needs.
    pw::Settings::SetDouble(RewardedAds::kCountdownSetting, 1.0);
    ASSERT_TRUE(RewardedAds::Show());
    Frames(61);
    TapNamed("AdCloseButton");
    EXPECT_EQ(answers.back(), "completed DefaultRewardedVideo");
}

TEST_F(RewardedAdsTest, ReadinessFollowsTheSwitchAndTheKnownPlacements) {
    EXPECT_TRUE(RewardedAds::IsReady());
    EXPECT_TRUE(RewardedAds::IsReady(RewardedAds::kRewardBundleBonus));
    pw::LogCapture log;
    EXPECT_FALSE(RewardedAds::IsReady("Interstitial"));
    EXPECT_FALSE(RewardedAds::Show("Interstitial"));
    RewardedAds::SetReady(false);
    EXPECT_FALSE(RewardedAds::IsReady());
    EXPECT_FALSE(RewardedAds::Show());
    Frames(1);
    EXPECT_EQ(Shown("AdOverlay"), nullptr);
    // Four calls are refused while the log is captured, two of IsReady and two of Show, yet two
    // warnings are expected: a refusal does not always warn.
    EXPECT_EQ(log.Warnings().size(), 2u);
    EXPECT_TRUE(answers.empty());
}

TEST_F(RewardedAdsTest, AListenerThatLeavesDuringTheAnswerHearsOnlyThatOne) {
    int heard = 0;
    // The id is declared ahead of the listener because the lambda captures it by reference and
    // reads it when called, by which time AddListener has filled it in. Removing the listener from
    // inside its own call must not upset the round of calls in progress.
    pw::CallbackList<const std::string&>::Id id = 0;
    id = RewardedAds::OnCompleted().AddListener([&](const std::string&) {
        ++heard;
        RewardedAds::OnCompleted().RemoveListener(id);
    });
    // With a countdown of 0 the close button is there after a single frame.
    pw::Settings::SetDouble(RewardedAds::kCountdownSetting, 0.0);
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(RewardedAds::Show());
        Frames(1);
        TapNamed("AdCloseButton");
    }
    EXPECT_EQ(heard, 1);
    // The fixture's own listener stays registered and hears both rounds.
    EXPECT_EQ(answers.size(), 2u);
}

namespace {
// A screen below that reads the back key itself, as the game's own window history does.
class BackKeyReader final : public pw::ComponentOf<BackKeyReader> {
public:
    // Update follows this pointer without a check, so it has to be set before the first frame; the
    // callback given to AddComponent does that.
    int* presses = nullptr;
    void Update() override {
        if (pw::Input::GetKeyDown(pw::Key::Back)) ++*presses;
    }
};
} // namespace

// Two witnesses sit beneath the ad: one waits for the back action through BackNavigation, the
// other polls the key, so the ad has to hold back both ways of hearing it.
TEST_F(RewardedAdsTest, TheBackActionNeitherEndsTheAdNorReachesTheScreensBelow) {
    pw::GameObject& canvas = pw::UIBuilder::CreateCanvas("Canvas");
    int navigations = 0, reads = 0;
    canvas.AddComponent<pw::BackNavigation>().onBack.AddListener([&] { ++navigations; });
    canvas.AddComponent<BackKeyReader>([&](BackKeyReader& r) { r.presses = &reads; });

    ASSERT_TRUE(RewardedAds::Show());
    Frames(1);
    Key(pw::Key::Back);
    EXPECT_TRUE(RewardedAds::IsShowing());
    EXPECT_EQ(navigations, 0);
    EXPECT_EQ(reads, 0);

    TapNamed("AdSkipButton");
    EXPECT_EQ(answers, std::vector<std::string>{"skipped DefaultRewardedVideo"});
    Key(pw::Key::Back);
    EXPECT_EQ(navigations, 1) << "with the ad gone the screen has the back action again";
    EXPECT_EQ(reads, 0) << "and its back navigation answered it alone";
}
