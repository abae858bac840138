#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Task.h"

class BotManager_Duel;
class Data_MapDataManager;
class ExhaledCloudAmount;
class UIView_Reward;

namespace pw {
class GameObject;
class Slider;
class Text;
}

// The duel's verdict: the referees vote on the contestant's cloud, then on the player's, and the
// higher total wins; a win opens the reward window with the contestant's bundle.
class UI_View_Verdict final : public pw::ComponentOf<UI_View_Verdict> {
public:
    // One judge of the panel.
    struct Referee {
        // Shown while the referee's vote stands.
        pw::Ref<pw::GameObject> scoreboard;
        // Shows the vote; its range is about 0..10.
        pw::Ref<pw::Slider> progressor;
        // The vote as a number; optional.
        pw::Ref<pw::Text> scoreTxt;
    };

    // Seconds between two referees' votes.
    static constexpr double kVoteTiming = 1.0;
    static constexpr double kPlayerVoteDelay = 4.0;
    static constexpr double kVerdictDelay = 8.0;

    std::shared_ptr<Data_MapDataManager> data_mapManager;
    pw::Ref<ExhaledCloudAmount> ExhaleAmountManager;
    pw::Ref<BotManager_Duel> bot;
    pw::Ref<UIView_Reward> rewardWindow;
    pw::Ref<pw::Text> currentSubjectTxt;
    // Optional: both totals so far, updated with every vote, and both clouds' scores with the score
    // that earns full marks, shown from the start of the voting.
    pw::Ref<pw::Text> Text_Tally;
    pw::Ref<pw::Text> Text_Amounts;
    // In voting order.
    std::vector<Referee> referees;
    // Cloud score that earns full marks; the contestant's own value replaces it.
    float maxScore = 20.0f;
    std::int32_t finalScore_player = 0;
    std::int32_t finalScore_Bot = 0;
    pw::TaskHandle voteTask;

    void InitiateVoting();
    void Vote_Bot();
    void Vote_Player();
    void DisplayVote(const Referee& referee, int score);
    void CloseAllScoreboards();
    void DecideGameOver();
    // Ends the votes at once: each side keeps its first referee's vote, and the verdict follows.
    void Skip();

    // What the screens call the contestant: its name, or "Contestant" without one.
    std::string ContestantName() const;
    // A cloud score as the verdict shows it, to one decimal.
    static std::string ScoreText(float score);

    // The rating 0..10 that a cloud score earns against maxScore.
    int Rating(float score) const;

    void RemapReferences(const pw::CloneMap& map) override;

private:
    void ShowTally() const;
    pw::Task Vote_AllReferees(float score, std::string subject, double timing, bool forBot);
};
