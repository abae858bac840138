/*
 * Runs the referees' vote after a duel and settles the result. InitiateVoting takes the full-marks
 * score from the map, starts the opponent's round at once and schedules the player's round and the
 * verdict. Each round turns a measured cloud into a rating, hands it out referee by referee in a
 * coroutine and adds the votes to that side's total. DecideGameOver compares only these totals, so
 * it must run after both rounds.
 */
#include "modes/UI_View_Verdict.h"

#include <algorithm>
#include <cstdio>

#include "modes/BotManager_Duel.h"
#include "modes/Data_ContestantSimplified.h"
#include "modes/Data_MapDataManager.h"
#include "modes/Data_Map_Fight.h"
#include "modes/ExhaledCloudAmount.h"
#include "platform/runtime/DataError.h"
#include "platform/runtime/Debug.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/NumberFormat.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/UIEventBus.h"
#include "platform/services/GameServices.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIView.h"

#include "rewards/RewardBundle.h"
#include "rewards/UIView_Reward.h"

void UI_View_Verdict::InitiateVoting() {
    if (data_mapManager && data_mapManager->selectedMap) {
        const auto* duel = dynamic_cast<const Data_Map_Fight*>(data_mapManager->selectedMap.get());
        // A selected map must be a duel with a contestant; the throw comes before totals or timers
        // are touched. With no map selected, maxScore keeps the value it had.
        if (!duel || !duel->contestant) {
            throw pw::DataError("Verdict: map '" + data_mapManager->selectedMap->key + "' is no duel map with a contestant");
        }
        maxScore = duel->contestant->maxScoreForVoting;
    }
    // The label gives the raw measurements behind the votes; without a measuring component both
    // read 0.0.
    if (pw::Text* amounts = Text_Amounts.Get()) {
        const ExhaledCloudAmount* measured = ExhaleAmountManager.Get();
        const float mine = measured ? measured->GetPlayerScore() : 0.0f;
        const float theirs = measured ? measured->GetBotScore() : 0.0f;
        amounts->text = "Your cloud " + ScoreText(mine) + " vs " + ContestantName() + " " + ScoreText(theirs) +
                        "; full marks at " + ScoreText(maxScore);
    }
    finalScore_player = 0;
    finalScore_Bot = 0;
    ShowTally();
    Vote_Bot();
    // Both delays count from this moment. The player's has to outlast the opponent's round, since
    // the two share the scoreboards and the subject label, and the verdict's has to outlast the
    // player's round.
    Invoke("Vote_Player", &UI_View_Verdict::Vote_Player, kPlayerVoteDelay);
    Invoke("DecideGameOver", &UI_View_Verdict::DecideGameOver, kVerdictDelay);
}

void UI_View_Verdict::Vote_Bot() {
    finalScore_Bot = 0;
    const ExhaledCloudAmount* amounts = ExhaleAmountManager.Get();
    const float s = amounts ? amounts->GetBotScore() : 0.0f;
    pw::Debug::Log("Bot Score: " + pw::NumberFormat::Default(s));
    voteTask = StartCoroutine(Vote_AllReferees(s, "vote for opponent", kVoteTiming, true));
}

void UI_View_Verdict::Vote_Player() {
    finalScore_player = 0;
    const ExhaledCloudAmount* amounts = ExhaleAmountManager.Get();
    const float s = amounts ? amounts->GetPlayerScore() : 0.0f;
    pw::Debug::Log("Player Score: " + pw::NumberFormat::Default(s));
    voteTask = StartCoroutine(Vote_AllReferees(s, "vote for YOU", kVoteTiming, false));
}

int UI_View_Verdict::Rating(float score) const {
    // Scales the score to whole marks from 0 to 10, cutting the fraction: 37 of 50 is 0.74 and
    // gives 7. Scores beyond maxScore stay at 10, and a maxScore of 0 gives 0 instead of a
    // division by zero.
    const float f = maxScore == 0.0f ? 0.0f : std::clamp((score - 0.0f) / (maxScore - 0.0f), 0.0f, 1.0f);
    return static_cast<int>(10.0f * f);
}

// The subject is taken by value so that the coroutine owns its text; the callers pass a temporary
// that does not outlive their call.
pw::Task UI_View_Verdict::Vote_AllReferees(float score, std::string subject, double timing, bool forBot) {
    CloseAllScoreboards();
    if (pw::Text* label = currentSubjectTxt.Get()) label->text = subject;
    const int r = Rating(score);
    // Read once for the whole round, while referees is indexed again after each wait, so the list
    // must not shrink during a vote.
    const int n = static_cast<int>(referees.size());
    // The panel hands out exactly n × r between them: all but the last spread a little around the
    // rating, and the last takes what remains.
    int remaining = r * n;
    for (int i = 0; i < n; ++i) {
        int vote = remaining;
        if (i < n - 1) {
            // A low bound of 0 keeps the draw from going under the rating. That holds at a rating
            // of 10 and when the points left, divided by the full panel, come to 2 or less: 8
            // points among 3 referees give 2.
            const int low = (r == 10 || remaining / n <= 2) ? 0 : -1;
            const int high = r + 1 < 11 ? 2 : 1;
            vote = r + pw::Random::Range(low, high);
            remaining -= vote;
        }
        DisplayVote(referees[static_cast<std::size_t>(i)], vote);
        (forBot ? finalScore_Bot : finalScore_player) += vote;
        ShowTally();
        co_await pw::WaitForSeconds{timing};
    }
}

void UI_View_Verdict::DisplayVote(const Referee& referee, int score) {
    if (pw::GameObject* board = referee.scoreboard.Get()) board->SetActive(true);
    if (pw::Slider* bar = referee.progressor.Get()) bar->SetValue(static_cast<float>(score));
    if (pw::Text* number = referee.scoreTxt.Get()) number->text = std::to_string(score);
}

void UI_View_Verdict::ShowTally() const {
    if (pw::Text* tally = Text_Tally.Get()) {
        tally->text = ContestantName() + "  " + std::to_string(finalScore_Bot) + " : " + std::to_string(finalScore_player) + "  You";
    }
}

std::string UI_View_Verdict::ContestantName() const {
    // The name falls back to "Contestant" when there is no bot, no contestant or no display name.
    const BotManager_Duel* side = bot.Get();
    if (side && side->contestant && !side->contestant->displayName.empty()) return side->contestant->displayName;
    return "Contestant";
}

std::string UI_View_Verdict::ScoreText(float score) {
    char text[32];
    // The output is bounded by the buffer, so a very long number is shortened and not written past
    // the end.
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(score));
    return text;
}

void UI_View_Verdict::CloseAllScoreboards() {
    for (const Referee& referee : referees) {
        if (pw::GameObject* board = referee.scoreboard.Get()) board->SetActive(false);
    }
}

void UI_View_Verdict::DecideGameOver() {
    // Sent for either outcome, before the winner is known.
    pw::UIEventBus::Send("BackToStart");
    // A tie goes to the contestant. Since votes come from cut ratings, close clouds can tie: 37
    // and 36 of 50 both rate 7, and three referees give 21 each.
    if (finalScore_Bot >= finalScore_player) return;
    const BotManager_Duel* contestantSide = bot.Get();
    const std::shared_ptr<Data_ContestantSimplified> contestant = contestantSide ? contestantSide->contestant : nullptr;
    if (UIView_Reward* window = rewardWindow.Get()) {
        if (pw::UIView* view = window->gameObject().GetComponent<pw::UIView>()) view->Show();
        window->A_CustomReward(contestant ? contestant->reward : nullptr);
    }
    // Separate from the window above, so the achievement is unlocked even when no reward window is
    // set.
    if (contestant && contestant->reward && !contestant->reward->achievementID.empty()) {
        pw::GameServices::Unlock(contestant->reward->achievementID);
    }
}

void UI_View_Verdict::Skip() {
    // Drops the player's round and the verdict scheduled by InitiateVoting, which would otherwise
    // still fire after the skip and decide a second time.
    CancelInvoke();
    Vote_Bot();
    Vote_Player();
    StopAllCoroutines();
    DecideGameOver();
}

void UI_View_Verdict::RemapReferences(const pw::CloneMap& map) {
    map.Remap(ExhaleAmountManager);
    map.Remap(bot);
    map.Remap(rewardWindow);
    map.Remap(currentSubjectTxt);
    map.Remap(Text_Tally);
    map.Remap(Text_Amounts);
    // The referees hold Refs of their own, so each entry is remapped too; otherwise a copied view
    // would drive the original's scoreboards.
    for (Referee& referee : referees) {
        map.Remap(referee.scoreboard);
        map.Remap(referee.progressor);
        map.Remap(referee.scoreTxt);
    }
}
