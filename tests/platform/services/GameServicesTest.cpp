/*
 * Runs achievements and leaderboards against a real JSON file in a temporary data folder, with the
 * overlay drawn by the UI test fixture. Calls to the service change its state and its file, and
 * callbacks answer on a later frame. Reset stands for a restart: it drops what is in memory, and
 * the next query reads the file again. Several tests write that file by hand first, to see how
 * damaged, oversized or completely full data is taken.
 */
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/runtime/Debug.h"
#include "platform/script/SceneQuery.h"
#include "platform/input/Input.h"
#include "platform/services/GameServices.h"
#include "platform/services/MobileServices.h"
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
        // The player has answered the consent dialog, so ads and game services run.
        pw::MobileServices::Initialize();
        // The path has to be set before Reset, so that the next load looks in this test's folder
        // and finds no progress from elsewhere.
        pw::FileArea::SetPersistentDataPath(dir.Path());
        GameServices::Reset();
    }
    void TearDown() override {
        // The service is static and would carry this test's state into the next one. The folder
        // itself goes later, when the fixture is destroyed.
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
    // An unknown board gives an empty list, the same as a board without scores.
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
    // Unlocking twice is no error: both calls answer true, and the id is listed once.
    GameServices::Unlock("First Coil", [&](bool ok) { answers.push_back(ok); });
    GameServices::ReportScore("Fastest", 42);
    GameServices::ReportScore("Fastest", 17);
    // This board is never defined, so it ranks by the default, highest score first.
    GameServices::ReportScore("Furthest", 300);
    GameServices::ReportScore("Furthest", 500);
    EXPECT_TRUE(answers.empty()) << "the service answers on a later frame";
    Frames(1);
    EXPECT_EQ(answers, (std::vector<bool>{true, true}));

    GameServices::Reset();
    // The file holds a board's id and scores but not its direction, so lowest-first has to be
    // declared again after each restart.
    GameServices::DefineLeaderboard("Fastest", true);
    EXPECT_EQ(Unlocked(), std::vector<std::string>{"First Coil"});
    EXPECT_EQ(Scores("Fastest"), (std::vector<std::int64_t>{17, 42})) << "the shortest time ranks first";
    EXPECT_EQ(Scores("Furthest"), (std::vector<std::int64_t>{500, 300}));
}

// The four texts fail at different depths: broken JSON, a list where an object belongs, a string
// in place of the achievement list, and a score that is not a number.
TEST_F(GameServicesTest, ADamagedFileIsReportedAndReadAsEmpty) {
    for (const char* text : {"{not json", "[1, 2]", R"({"achievements": "First Coil", "leaderboards": {}})",
                             R"({"achievements": [], "leaderboards": {"Fastest": ["soon"]}})"}) {
        ASSERT_TRUE(pw::FileArea::WriteAllText(GameServices::FilePath(), text));
        GameServices::Reset();
        // The capture starts after Reset and still sees the error, because the file is read at the
        // first query. Two queries follow but one error is expected, so a damaged file is not read
        // again each time.
        pw::LogCapture log;
        EXPECT_TRUE(Unlocked().empty()) << text;
        EXPECT_EQ(GameServices::FindLeaderboard("Fastest"), nullptr) << text;
        ASSERT_EQ(log.Errors().size(), 1u) << text;
        EXPECT_NE(log.Errors()[0].find("game_services.json is damaged"), std::string::npos) << log.Errors()[0];
    }
    // The next unlock writes a sound file over the damaged one.
    GameServices::Unlock("First Vape");
    // No frame passes between the unlock and this Reset, so the unlock cannot leave its write for
    // a later frame.
    GameServices::Reset();
    EXPECT_EQ(Unlocked(), std::vector<std::string>{"First Vape"});
}

TEST_F(GameServicesTest, AFileBeyondTheLimitsIsReportedAndReadAsEmpty) {
    // Each id is its index followed by the padding, which keeps the ids distinct. A count of 1 and
    // a length of 199999 give one id of 200000 bytes.
    const auto achievements = [](std::size_t count, std::size_t length) {
        nlohmann::json list = nlohmann::json::array();
        for (std::size_t i = 0; i < count; ++i) list.push_back(std::to_string(i) + std::string(length, 'x'));
        return nlohmann::json{{"achievements", list}, {"leaderboards", nlohmann::json::object()}}.dump();
    };
    // A board id is the 7 letters of Fastest, the padding and the index, so a length of 121 gives
    // 7 + 121 + 1 = 129 bytes. The achievement beside the boards is valid; it must vanish as well,
    // since one broken limit discards the whole file.
    const auto boards = [](std::size_t count, std::size_t length, std::size_t scores) {
        nlohmann::json list = nlohmann::json::object();
        for (std::size_t i = 0; i < count; ++i) list["Fastest" + std::string(length, 'x') + std::to_string(i)] = std::vector<int>(scores, 1);
        return nlohmann::json{{"achievements", {"First Coil"}}, {"leaderboards", list}}.dump();
    };
    std::string blanks = R"({"achievements": ["First Coil"], "leaderboards": {}})";
    // Trailing blanks are legal JSON, so the size alone can refuse this text: 2 << 20 is 2097152
    // bytes, twice the limit.
    blanks.resize(2 << 20, ' ');
    struct Case {
        std::string what;
        std::string text;
        std::string reason;
    };
    // Apart from the blanks, each text stays below the file size limit. The 40,000 short ids need
    // roughly 320 KB, for example, so it is the count that is refused and not the size.
    const std::vector<Case> cases{
        {"40,000 achievements", achievements(40000, 0), "40000 achievements, at most 1000"},
        {"a name of 200,000 characters", achievements(1, 199999), "200000 bytes in an achievement id, at most 128"},
        {"two megabytes of blanks", blanks, "2097152 bytes, at most 1048576"},
        {"101 leaderboards", boards(101, 0, 1), "101 leaderboards, at most 100"},
        {"a board id of 129 bytes", boards(1, 121, 1), "129 bytes in a leaderboard id, at most 128"},
        {"11 scores on a board", boards(1, 0, 11), "11 scores on leaderboard Fastest0, at most 10"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(pw::FileArea::WriteAllText(GameServices::FilePath(), c.text)) << c.what;
        GameServices::Reset();
        pw::LogCapture log;
        EXPECT_TRUE(Unlocked().empty()) << c.what;
        EXPECT_TRUE(GameServices::Leaderboards().empty()) << c.what;
        ASSERT_EQ(log.Errors().size(), 1u) << c.what;
        EXPECT_NE(log.Errors()[0].find("game_services.json is damaged (" + c.reason + ")"), std::string::npos) << log.Errors()[0].substr(0, 300);
    }
}

TEST_F(GameServicesTest, AtTheLimitsTheFileLoadsAndNothingGoesBeyondThem) {
    // Ids JSON writes at six bytes a character, so the file is as large as the service ever writes.
    const auto id = [](std::size_t i) {
        std::string text = std::to_string(i);
        return text + std::string(GameServices::kMaxIdBytes - text.size(), '\x01');
    };
    nlohmann::json achievements = nlohmann::json::array();
    for (std::size_t i = 0; i < GameServices::kMaxAchievements; ++i) achievements.push_back(id(i));
    nlohmann::json boards = nlohmann::json::object();
    for (std::size_t i = 0; i < GameServices::kMaxLeaderboards; ++i) boards[id(i)] = std::vector<int>(GameServices::kScoresPerBoard, 1);
    // The ids alone come to about 829,000 bytes, and the indented layout adds a little more. That
    // has to stay under the 1048576 bytes the loader accepts, so raising any of these limits means
    // checking the file limit too.
    ASSERT_TRUE(pw::FileArea::WriteAllText(GameServices::FilePath(), nlohmann::json{{"achievements", achievements}, {"leaderboards", boards}}.dump(2)));
    GameServices::Reset();

    pw::LogCapture log;
    ASSERT_EQ(Unlocked().size(), GameServices::kMaxAchievements);
    ASSERT_EQ(GameServices::Leaderboards().size(), GameServices::kMaxLeaderboards);
    std::vector<bool> answers;
    const auto answer = [&](bool ok) { answers.push_back(ok); };
    // Five calls in turn: a new achievement with the list full, one already unlocked, a new board
    // with the boards full, a score for an existing board, and an id one byte too long. The three
    // refusals account for the three warnings.
    GameServices::Unlock("First Vape", answer);
    GameServices::Unlock(id(7), answer);
    GameServices::ReportScore("Fastest", 5, answer);
    GameServices::ReportScore(id(3), 5, answer);
    GameServices::Unlock(std::string(GameServices::kMaxIdBytes + 1, 'x'), answer);
    Frames(1);
    EXPECT_EQ(answers, (std::vector<bool>{false, true, false, true, false})) << "only what is there already is taken";
    EXPECT_EQ(log.Warnings().size(), 3u);
    EXPECT_TRUE(log.Errors().empty());

    GameServices::Reset();
    EXPECT_EQ(Unlocked().size(), GameServices::kMaxAchievements) << "the file the service wrote reads back";
    EXPECT_EQ(GameServices::Leaderboards().size(), GameServices::kMaxLeaderboards);
    EXPECT_FALSE(GameServices::IsUnlocked("First Vape"));
}

TEST_F(GameServicesTest, ABoardKeepsTheTenBestAndAnEmptyIdIsRefused) {
    // The scores arrive in rising order, so 11 and 12 each push out the lowest entry, first 1 and
    // then 2.
    for (int score = 1; score <= 12; ++score) GameServices::ReportScore("Biggest", score);
    EXPECT_EQ(Scores("Biggest"), (std::vector<std::int64_t>{12, 11, 10, 9, 8, 7, 6, 5, 4, 3}));
    std::vector<bool> answers;
    pw::LogCapture log;
    GameServices::Unlock("", [&](bool ok) { answers.push_back(ok); });
    GameServices::ReportScore("", 5, [&](bool ok) { answers.push_back(ok); });
    Frames(1);
    // A refusal reaches the callback as false instead of leaving it unanswered.
    EXPECT_EQ(answers, (std::vector<bool>{false, false}));
    EXPECT_EQ(log.Warnings().size(), 2u);
}

TEST_F(GameServicesTest, TheListsAreShownInAnOverlayThePlayerCloses) {
    GameServices::DefineAchievement("First Coil");
    GameServices::DefineAchievement("First Vape");
    GameServices::DefineLeaderboard("Furthest", false);
    GameServices::DefineLeaderboard("Fastest", true);
    // The other achievement stays locked, so both states show up in one list.
    GameServices::Unlock("First Vape");
    GameServices::ReportScore("Fastest", 9);
    GameServices::ReportScore("Fastest", 7);

    GameServices::ShowAchievements();
    Frames(1);
    EXPECT_EQ(TextOf("ServicesTitle"), "Achievements");
    EXPECT_EQ(Shown("Achievement_First Coil")->Find("State")->GetComponent<pw::Text>()->text, "Locked");
    EXPECT_EQ(Shown("Achievement_First Vape")->Find("State")->GetComponent<pw::Text>()->text, "Unlocked");
    // The list is open during this unlock, and a single frame is enough to refresh its row.
    GameServices::Unlock("First Coil");
    Frames(1);
    EXPECT_EQ(Shown("Achievement_First Coil")->Find("State")->GetComponent<pw::Text>()->text, "Unlocked") << "the list follows";

    GameServices::ShowLeaderboards();
    Frames(1);
    EXPECT_EQ(TextOf("ServicesTitle"), "Leaderboards");
    // A defined board is listed even though nobody has reported a score to it.
    ASSERT_NE(Shown("Leaderboard_Furthest"), nullptr);
    // Tapping a board's row replaces the list with that board's scores, under the board's id as
    // title.
    Tap(Centre(*Shown("Leaderboard_Fastest")));
    Frames(1);
    EXPECT_EQ(TextOf("ServicesTitle"), "Fastest");
    // Fastest ranks the lowest first, so the 7 reported after the 9 takes the first place.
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

TEST_F(GameServicesTest, ProgressOnlyMovesOnIsKeptAndUnlocksAtAHundred) {
    GameServices::DefineAchievement("First Vape");
    struct Step {
        double report;
        int progress;
        const char* state;
    };
    // Reported in percent; a lower report leaves the progress where it was, beyond 100 counts as 100.
    const std::vector<Step> steps{{40, 40, "40%"}, {20.5, 40, "40%"}, {60.9, 60, "60%"}, {-5, 60, "60%"}, {250, 100, "Unlocked"}, {10, 100, "Unlocked"}};
    GameServices::ShowAchievements();
    for (const Step& step : steps) {
        GameServices::ReportProgress("First Vape", step.report);
        Frames(1);
        EXPECT_EQ(GameServices::Progress("First Vape"), step.progress) << step.report;
        EXPECT_EQ(Shown("Achievement_First Vape")->Find("State")->GetComponent<pw::Text>()->text, step.state) << step.report;
        // This branch runs for both steps that end at 60, so the report of -5 is also checked
        // against progress loaded from the file.
        if (step.progress == 60) {
            GameServices::Reset();
            // Progress is asked for before the achievement is defined again, so the value comes
            // from the file alone.
            EXPECT_EQ(GameServices::Progress("First Vape"), 60) << "the progress is in the data folder";
            GameServices::DefineAchievement("First Vape");
            // Reset also dropped the definition and the open list, and the next step reads its row
            // from that list.
            GameServices::ShowAchievements();
        }
    }
    EXPECT_TRUE(GameServices::IsUnlocked("First Vape"));
    GameServices::Reset();
    EXPECT_TRUE(GameServices::IsUnlocked("First Vape"));
}
