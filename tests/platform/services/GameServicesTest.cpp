#include <string>
#include <vector>

#include "platform/runtime/Debug.h"
#include "platform/script/SceneQuery.h"
#include "platform/input/Input.h"
#include "platform/services/GameServices.h"
#include "platform/storage/FileArea.h"
#include "platform/ui/Text.h"
#include "platform/ui/UITestSupport.h"
#include "support/TempDir.h"

using pw::GameServices;

// Achievements and leaderboards kept in a data folder of the test's own.
class GameServicesTest : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        pw::FileArea::SetPersistentDataPath(dir.Path());
        GameServices::Reset();
    }
    void TearDown() override {
        GameServices::Reset();
        UITest::TearDown();
    }
    static std::vector<std::string> Unlocked() {
        std::vector<std::string> out;
        for (const auto& a : GameServices::Achievements()) {
            if (a.unlocked) out.push_back(a.id);
        }
        return out;
    }
    static std::vector<std::int64_t> Scores(const std::string& id) {
        const auto* board = GameServices::FindLeaderboard(id);
        return board ? board->scores : std::vector<std::int64_t>{};
    }

    TempDir dir;
};

TEST_F(GameServicesTest, UnlocksAndScoresSurviveARestart) {
    GameServices::DefineLeaderboard("Fastest", true);
    std::vector<bool> answers;
    GameServices::Unlock("First Coil", [&](bool ok) { answers.push_back(ok); });
    GameServices::Unlock("First Coil", [&](bool ok) { answers.push_back(ok); });
    GameServices::ReportScore("Fastest", 42);
    GameServices::ReportScore("Fastest", 17);
    GameServices::ReportScore("Furthest", 300);
    GameServices::ReportScore("Furthest", 500);
    EXPECT_TRUE(answers.empty()) << "the service answers on a later frame";
    Frames(1);
    EXPECT_EQ(answers, (std::vector<bool>{true, true}));

    GameServices::Reset();
    GameServices::DefineLeaderboard("Fastest", true);
    EXPECT_EQ(Unlocked(), std::vector<std::string>{"First Coil"});
    EXPECT_EQ(Scores("Fastest"), (std::vector<std::int64_t>{17, 42})) << "the shortest time ranks first";
    EXPECT_EQ(Scores("Furthest"), (std::vector<std::int64_t>{500, 300}));
}

TEST_F(GameServicesTest, ADamagedFileIsReportedAndReadAsEmpty) {
    for (const char* text : {"{not json", "[1, 2]", R"({"achievements": "First Coil", "leaderboards": {}})",
                             R"({"achievements": [], "leaderboards": {"Fastest": ["soon"]}})"}) {
        ASSERT_TRUE(pw::FileArea::WriteAllText(GameServices::FilePath(), text));
        GameServices::Reset();
        pw::LogCapture log;
        EXPECT_TRUE(Unlocked().empty()) << text;
        EXPECT_EQ(GameServices::FindLeaderboard("Fastest"), nullptr) << text;
        ASSERT_EQ(log.Errors().size(), 1u) << text;
        EXPECT_NE(log.Errors()[0].find("game_services.json is damaged"), std::string::npos) << log.Errors()[0];
    }
    // The next unlock writes a sound file over the damaged one.
    GameServices::Unlock("First Vape");
    GameServices::Reset();
    EXPECT_EQ(Unlocked(), std::vector<std::string>{"First Vape"});
}

TEST_F(GameServicesTest, ABoardKeepsTheTenBestAndAnEmptyIdIsRefused) {
    for (int score = 1; score <= 12; ++score) GameServices::ReportScore("Biggest", score);
    EXPECT_EQ(Scores("Biggest"), (std::vector<std::int64_t>{12, 11, 10, 9, 8, 7, 6, 5, 4, 3}));
    std::vector<bool> answers;
    pw::LogCapture log;
    GameServices::Unlock("", [&](bool ok) { answers.push_back(ok); });
    GameServices::ReportScore("", 5, [&](bool ok) { answers.push_back(ok); });
    Frames(1);
    EXPECT_EQ(answers, (std::vector<bool>{false, false}));
    EXPECT_EQ(log.Warnings().size(), 2u);
}

TEST_F(GameServicesTest, TheListsAreShownInAnOverlayThePlayerCloses) {
    GameServices::DefineAchievement("First Coil");
    GameServices::DefineAchievement("First Vape");
    GameServices::DefineLeaderboard("Furthest", false);
    GameServices::DefineLeaderboard("Fastest", true);
    GameServices::Unlock("First Vape");
    GameServices::ReportScore("Fastest", 9);
    GameServices::ReportScore("Fastest", 7);

    GameServices::ShowAchievements();
    Frames(1);
    EXPECT_EQ(TextOf("ServicesTitle"), "Achievements");
    EXPECT_EQ(Shown("Achievement_First Coil")->Find("State")->GetComponent<pw::Text>()->text, "Locked");
    EXPECT_EQ(Shown("Achievement_First Vape")->Find("State")->GetComponent<pw::Text>()->text, "Unlocked");
    GameServices::Unlock("First Coil");
    Frames(1);
    EXPECT_EQ(Shown("Achievement_First Coil")->Find("State")->GetComponent<pw::Text>()->text, "Unlocked") << "the list follows";

    GameServices::ShowLeaderboards();
    Frames(1);
    EXPECT_EQ(TextOf("ServicesTitle"), "Leaderboards");
    ASSERT_NE(Shown("Leaderboard_Furthest"), nullptr);
    Tap(Centre(*Shown("Leaderboard_Fastest")));
    Frames(1);
    EXPECT_EQ(TextOf("ServicesTitle"), "Fastest");
    EXPECT_EQ(Shown("Score_1")->Find("State")->GetComponent<pw::Text>()->text, "7");
    EXPECT_EQ(Shown("Score_2")->Find("State")->GetComponent<pw::Text>()->text, "9");

    Tap(Centre(*Shown("ServicesOverlayClose")));
    Frames(1);
    EXPECT_EQ(GameServices::ShownScreen(), GameServices::Screen::None);
    EXPECT_EQ(Shown("ServicesOverlay"), nullptr);

    GameServices::ShowAchievements();
    Frames(1);
    Key(pw::Key::Back);
    Frames(1);
    EXPECT_EQ(GameServices::ShownScreen(), GameServices::Screen::None) << "the back action closes the list";
    EXPECT_EQ(Shown("ServicesOverlay"), nullptr);
}
