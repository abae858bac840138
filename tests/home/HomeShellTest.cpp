/*
 * Boots a whole Game on a temporary directory and drives its home screen by tapping named controls
 * and pressing the back key, then reads labels and window states back from the scene. Objects are
 * looked up by name at each use, so a renamed control on the screen fails the tests here. Money is
 * written straight into the player data and reaches the labels only after a Refresh_PlayerInfo
 * event and some frames.
 */
#include <string>

#include "core/Data_PlayerInfo.h"
#include "platform/audio/AudioMixer.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/UIEventBus.h"
#include "platform/script/SceneQuery.h"
#include "platform/services/MobileServices.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Text.h"
#include "platform/ui/UITestSupport.h"
#include "screens/Game.h"
#include "support/TempDir.h"

// The real home screen of a fresh player who has been through the tutorial, played through its controls.
class HomeShellTest : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        pw::MobileServices::Reset();
        game = std::make_unique<Game>(GameOptions{dir.Path(), "", 7u, /*consentGiven=*/true, /*skipTutorial=*/true});
        std::string error;
        ASSERT_TRUE(game->Boot(&error)) << error;
        Frames(2);
    }
    void TearDown() override {
        // The game goes first, while the UI environment that UITest set up still exists for its
        // destructor.
        game.reset();
        UITest::TearDown();
    }
    static pw::GameObject& Named(const std::string& name) {
        pw::GameObject* object = pw::SceneQuery::Find(name);
        EXPECT_NE(object, nullptr) << name;
        return *object;
    }
    static std::string TextOf(const std::string& name) { return Named(name).GetComponent<pw::Text>()->text; }
    void TapNamed(const std::string& name) { Tap(Centre(Named(name))); }

    // Declared before the game: members are destroyed in reverse order, so the directory outlives
    // a game that is still held then.
    TempDir dir;
    std::unique_ptr<Game> game;
};

TEST_F(HomeShellTest, TheMoneyBarFollowsThePlayersMoney) {
    EXPECT_EQ(TextOf("Text_Coins"), "1000");
    EXPECT_EQ(TextOf("Text_PremiumCoins"), "10");
    game->Data().player->SetMoney(1234);
    game->Data().player->SetPremiumCoins(56);
    EXPECT_EQ(TextOf("Text_Coins"), "1000") << "the labels wait for the event";
    pw::UIEventBus::Send("Refresh_PlayerInfo");
    Frames(30);  // the labels count up to the new amounts
    EXPECT_EQ(TextOf("Text_Coins"), "1234");
    EXPECT_EQ(TextOf("Text_PremiumCoins"), "56");
}

TEST_F(HomeShellTest, NewMoneyCountsUpAndEndsOnTheExactAmount) {
    pw::AudioMixer& mixer = pw::AudioMixer::Instance();
    mixer.ResetPlayCounts();
    game->Data().player->SetMoney(2000);
    pw::UIEventBus::Send("Refresh_PlayerInfo");
    Frames(6);
    // Six frames in, the label must lie strictly between the old 1000 and the new 2000; the 24
    // frames further down complete the 30 that a count is given.
    const int partWay = std::stoi(TextOf("Text_Coins"));
    EXPECT_GT(partWay, 1000) << "the count has begun";
    EXPECT_LT(partWay, 2000) << "and is not over yet";
    EXPECT_EQ(mixer.PlayCount("coins"), 1) << "coins coming in ring once";
    Frames(24);
    EXPECT_EQ(TextOf("Text_Coins"), "2000");

    game->Data().player->SetMoney(999999);
    pw::UIEventBus::Send("Refresh_PlayerInfo");
    Frames(3);
    // Three frames into the climb towards 999999 the target drops to 1500, so the running count
    // has to be replaced, not finished.
    game->Data().player->SetMoney(1500);
    pw::UIEventBus::Send("Refresh_PlayerInfo");
    Frames(30);
    EXPECT_EQ(TextOf("Text_Coins"), "1500") << "a change mid-count ends on the latest amount";
    // The two rings belong to the rises to 2000 and to 999999; the fall to 1500 adds none.
    EXPECT_EQ(mixer.PlayCount("coins"), 2) << "spending makes no coin sound";
}

TEST_F(HomeShellTest, ConfirmingTheResetWarningDeletesThePreferences) {
    pw::PlayerPrefs::SetInt("t_welcome", 1);
    TapNamed("Button_Nav_Settings");
    TapNamed("Button_ResetPreferences");
    Frames(20);
    TapNamed("Button_Cancel");
    Frames(20);
    EXPECT_TRUE(pw::PlayerPrefs::HasKey("t_welcome")) << "cancelling keeps them";

    TapNamed("Button_ResetPreferences");
    Frames(20);
    TapNamed("Button_Confirm");
    EXPECT_FALSE(pw::PlayerPrefs::HasKey("t_welcome"));
    EXPECT_TRUE(Named("Banner_PreferencesReset").activeSelf());
}

TEST_F(HomeShellTest, TheBackKeyWalksBackThroughThePagesToHome) {
    // The taps leave Home, Shop, Settings as the path, so two back presses reach Home and a third
    // has nowhere left to go.
    TapNamed("Button_Nav_Shop");
    TapNamed("Button_Nav_Shop");
    TapNamed("Button_Nav_Settings");
    Key(pw::Key::Back);
    EXPECT_TRUE(Named("Window_Shop").activeSelf()) << "a second tap on the open tab left no extra step";
    Key(pw::Key::Back);
    EXPECT_TRUE(Named("Window_Home").activeSelf());
    Key(pw::Key::Back);
    EXPECT_TRUE(Named("Window_Home").activeSelf()) << "home is where going back ends";
}
