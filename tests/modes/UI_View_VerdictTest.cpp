/*
 * Checks how referees turn two cloud scores into votes and a verdict. A score becomes a rating
 * from 0 to 10, the referees' votes spread around that rating, and the last vote balances the
 * others so that a full panel totals referees times rating. InitiateVoting runs the opponent's
 * votes, then the player's, and finally sends the closing event, while Skip cuts this short. The
 * tests use fixed seeds or a source that returns its highest value, because the single votes are
 * random.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "modes/Data_ContestantSimplified.h"
#include "modes/Data_MapDataManager.h"
#include "modes/Data_Map_Fight.h"
#include "modes/ExhaledCloudAmount.h"
#include "modes/UI_View_Verdict.h"
#include "platform/runtime/Debug.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/UIEventBus.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "support/RuntimeTest.h"

namespace {

using pw::GameObject;

// Every random integer is the highest allowed, so spreads are as wide upwards as they can be.
class HighestRandom final : public pw::RandomSource {
public:
    // The upper bound is exclusive, so Range(0, 3) gives 2. An empty range gives its lower bound.
    int Range(int low, int high) override { return high > low ? high - 1 : low; }
    float Range(float, float high) override { return high; }
};

class VerdictTest : public RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        pw::UIEventBus::ClearSent();
    }
    // The random source is shared by the whole test program, so it is reseeded even after tests
    // that installed their own source.
    void TearDown() override {
        pw::Random::Seed(12345);
        RuntimeTest::TearDown();
    }

    // Builds a panel of any size, including none, with hidden scoreboards. It can be called
    // several times in one test, so the lists are cleared first and afterwards describe the newest
    // panel.
    UI_View_Verdict& Build(int refereeCount, float botScore, float playerScore) {
        GameObject& root = GameObject::Create("Verdict");
        amounts = &root.AddComponent<ExhaledCloudAmount>();
        amounts->score_bot = botScore;
        amounts->score_player = playerScore;
        subject = &GameObject::Create("Subject", &root.transform()).AddComponent<pw::Text>();
        boards.clear();
        bars.clear();
        std::vector<UI_View_Verdict::Referee> panel;
        for (int i = 0; i < refereeCount; ++i) {
            GameObject& board = GameObject::Create("Scoreboard_" + std::to_string(i), &root.transform());
            pw::Slider& bar = board.AddComponent<pw::Slider>();
            // The range has to contain the votes the tests read back, from -2 up to 10, so that
            // the slider does not cut them off.
            bar.SetMinValue(-10);
            bar.SetMaxValue(20);
            board.SetActive(false);
            boards.push_back(&board);
            bars.push_back(&bar);
            panel.push_back({pw::Ref<GameObject>(&board), pw::Ref<pw::Slider>(&bar)});
        }
        return root.AddComponent<UI_View_Verdict>([&](UI_View_Verdict& v) {
            v.data_mapManager = maps;
            v.ExhaleAmountManager = pw::Ref<ExhaledCloudAmount>(amounts);
            v.currentSubjectTxt = pw::Ref<pw::Text>(subject);
            v.referees = panel;
        });
    }

    // The selected duel supplies the maximum score that ratings are measured against. Without a
    // selected map the tests count on a maximum of 20.
    void SelectDuel(float maxScoreForVoting) {
        auto contestant = std::make_shared<Data_ContestantSimplified>();
        contestant->maxScoreForVoting = maxScoreForVoting;
        auto map = std::make_shared<Data_Map_Fight>();
        map->contestant = contestant;
        maps->SetSelectedMap(map);
    }

    std::vector<bool> Shown() const {
        std::vector<bool> out;
        for (const GameObject* b : boards) out.push_back(b->activeSelf());
        return out;
    }

    std::shared_ptr<Data_MapDataManager> maps = std::make_shared<Data_MapDataManager>();
    ExhaledCloudAmount* amounts = nullptr;
    pw::Text* subject = nullptr;
    std::vector<GameObject*> boards;
    std::vector<pw::Slider*> bars;
};


} // namespace

TEST_F(VerdictTest, TheRatingIsTheTruncatedShareOfTheMaximumScore) {
    UI_View_Verdict& verdict = Build(3, 0, 0);
    struct Case {
        float maxScore;
        float score;
        int rating;
    };
    // The rating is ten times the score divided by the maximum, with the fraction dropped: 19.9 of
    // 20 is 9.95 and gives 9. Scores above the maximum stay at 10, negative ones at 0, and a
    // maximum of 0 gives 0 instead of a division by zero.
    const Case cases[] = {{20, 10, 5}, {20, 19.9f, 9}, {20, 18, 9}, {20, 20, 10}, {20, 35, 10},
                          {20, 0, 0},  {20, -4, 0},    {0, 12, 0},  {15, 14.9f, 9}};
    for (const Case& c : cases) {
        verdict.maxScore = c.maxScore;
        EXPECT_EQ(verdict.Rating(c.score), c.rating) << c.score << " of " << c.maxScore;
    }
}

TEST_F(VerdictTest, EachSideGetsRefereesTimesRatingWhateverTheSpreadAndATieIsALoss) {
    struct Case {
        float bot;
        float player;
        int botTotal;
        int playerTotal;
        bool won;
    };
    // Scores against a maximum of 20 (no map selected): 10 and 10 tie at rating 5; 19.9 and 18 both
    // truncate to 9; 12 beats 10.
    const Case cases[] = {{10, 10, 15, 15, false}, {18, 19.9f, 27, 27, false}, {10, 12, 15, 18, true}};
    // Different seeds spread the single votes differently, but the totals must come out the same
    // for all twenty.
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
        for (const Case& c : cases) {
            SCOPED_TRACE("seed " + std::to_string(seed) + ", bot " + std::to_string(c.bot) + ", player " + std::to_string(c.player));
            pw::Random::Seed(seed);
            UI_View_Verdict& verdict = Build(3, c.bot, c.player);
            pw::UIEventBus::ClearSent();
            verdict.InitiateVoting();
            // Nine seconds at 60 frames each, enough to pass the verdict at eight seconds.
            Frames(9 * 60);
            EXPECT_EQ(verdict.finalScore_Bot, c.botTotal);
            EXPECT_EQ(verdict.finalScore_player, c.playerTotal);
            EXPECT_EQ(pw::UIEventBus::Sent(), std::vector<std::string>{"BackToStart"});
            EXPECT_EQ(verdict.finalScore_player > verdict.finalScore_Bot, c.won);
            // Removes this verdict before the next case is built, so that it cannot send events
            // into that case.
            GameObject::Destroy(&verdict.gameObject());
            Frames(1);
        }
    }
}

TEST_F(VerdictTest, AScoreAtTheMaximumGivesEveryRefereeTen) {
    SelectDuel(15);
    UI_View_Verdict& verdict = Build(4, 0, 15);
    verdict.InitiateVoting();
    // The maximum is read from the selected map by the time InitiateVoting returns, so the duel
    // has to be selected beforehand.
    EXPECT_EQ(verdict.maxScore, 15);
    Frames(9 * 60);
    // At rating 10 no vote departs from the rating, so even with random spreads every bar reads 10
    // and four referees total 40.
    for (const pw::Slider* bar : bars) EXPECT_EQ(bar->value(), 10);
    EXPECT_EQ(verdict.finalScore_player, 40);
    EXPECT_EQ(verdict.finalScore_Bot, 0);
}

TEST_F(VerdictTest, ARatingOfZeroCanGiveTheLastRefereeANegativeVoteAndTheTotalStaysZero) {
    pw::Random::SetSource(std::make_unique<HighestRandom>());
    UI_View_Verdict& verdict = Build(3, 0, 0);
    verdict.Vote_Bot();
    Frames(3 * 60);
    EXPECT_EQ(bars[0]->value(), 1);
    EXPECT_EQ(bars[1]->value(), 1);
    // The first two referees vote one above the rating of 0. The last one makes up the difference
    // to 3 * 0, which is 0 - 1 - 1 = -2.
    EXPECT_EQ(bars[2]->value(), -2);
    EXPECT_EQ(verdict.finalScore_Bot, 0);
}

TEST_F(VerdictTest, VotesFollowTheTimelineAndTheVerdictComesAtEightSeconds) {
    pw::LogCapture log;
    UI_View_Verdict& verdict = Build(3, 4, 6);
    verdict.InitiateVoting();
    EXPECT_EQ(subject->text, "vote for opponent");
    EXPECT_TRUE(log.Contains("Bot Score: 4"));
    // 10 frames of 0.1 s make one second; each check sits in the middle of a second.
    const auto after = [&](double seconds) { Frames(static_cast<int>(seconds * 10 + 0.5), 0.1f); };
    EXPECT_EQ(Shown(), (std::vector<bool>{true, false, false}));
    // One more referee shows each second, the first at once. The checks fall at 1.5, 2.5, 3.5
    // seconds and so on, half a second away from the changes, so small timing errors do not
    // matter.
    after(1.5);
    EXPECT_EQ(Shown(), (std::vector<bool>{true, true, false}));
    after(1.0);
    EXPECT_EQ(Shown(), (std::vector<bool>{true, true, true}));
    after(1.0);
    EXPECT_EQ(subject->text, "vote for opponent");
    after(1.0);
    EXPECT_EQ(subject->text, "vote for YOU");
    EXPECT_TRUE(log.Contains("Player Score: 6"));
    // The player's round begins at four seconds by hiding the boards again and showing the first
    // referee.
    EXPECT_EQ(Shown(), (std::vector<bool>{true, false, false}));
    after(1.0);
    EXPECT_EQ(Shown(), (std::vector<bool>{true, true, false}));
    after(1.0);
    EXPECT_EQ(Shown(), (std::vector<bool>{true, true, true}));
    EXPECT_TRUE(pw::UIEventBus::Sent().empty());
    after(1.0);
    EXPECT_TRUE(pw::UIEventBus::Sent().empty());
    // This reaches 8.5 seconds. At 7.5 all votes were in but the event had not been sent.
    after(1.0);
    EXPECT_EQ(pw::UIEventBus::Sent(), std::vector<std::string>{"BackToStart"});
    // Against a maximum of 20, the scores 4 and 6 rate 2 and 3, which three referees turn into 6
    // and 9.
    EXPECT_EQ(verdict.finalScore_Bot, 6);
    EXPECT_EQ(verdict.finalScore_player, 9);
}

TEST_F(VerdictTest, SkipKeepsOnlyTheFirstRefereesVotesAndDecidesAtOnce) {
    pw::Random::SetSource(std::make_unique<HighestRandom>());
    UI_View_Verdict& verdict = Build(3, 10, 16);
    verdict.InitiateVoting();
    // After 1.5 seconds two referees have already voted on the opponent, yet Skip counts the first
    // one's vote alone.
    Frames(15, 0.1f);
    verdict.Skip();
    // Ratings 5 and 8: the first referee votes one above each.
    EXPECT_EQ(verdict.finalScore_Bot, 6);
    EXPECT_EQ(verdict.finalScore_player, 9);
    EXPECT_EQ(pw::UIEventBus::Sent(), std::vector<std::string>{"BackToStart"});
    // Ten more seconds would cover the whole timeline, so this shows that Skip also stops the
    // pending votes and the second event.
    Frames(100, 0.1f);
    EXPECT_EQ(verdict.finalScore_Bot, 6);
    EXPECT_EQ(verdict.finalScore_player, 9);
    EXPECT_EQ(pw::UIEventBus::Sent(), std::vector<std::string>{"BackToStart"});
}

TEST_F(VerdictTest, AnEmptyPanelGivesNoVotesAndThePlayerLoses) {
    // The player's score of 20 rates 10, but with no referees both totals stay 0. A tie counts as
    // a loss, and the closing event is still sent.
    UI_View_Verdict& verdict = Build(0, 0, 20);
    verdict.InitiateVoting();
    Frames(9 * 60);
    EXPECT_EQ(verdict.finalScore_Bot, 0);
    EXPECT_EQ(verdict.finalScore_player, 0);
    EXPECT_EQ(pw::UIEventBus::Sent(), std::vector<std::string>{"BackToStart"});
}
