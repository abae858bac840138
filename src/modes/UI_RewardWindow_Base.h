#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/runtime/CallbackList.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

class AutoSaveTarget;
class Data_MapDataManager;
class Data_MapProgressInfo;
class Data_PlayerInfo;
class Data_SkillManager;

namespace pw {
class Button;
class Text;
}

// What the result windows of a race and of an exploration flight share: the run's payout into the
// labels and the player's money and XP, and a bonus of 40 % of the coins for watching a rewarded ad,
// paid once. Each kind computes its own coins, XP and highscore.
class UI_RewardWindow_Base : public pw::Component {
public:
    // Share of the run's coins that a watched ad adds.
    static constexpr float kBonusShare = 0.4f;

    std::shared_ptr<Data_MapProgressInfo> Data_Progress;
    std::shared_ptr<::Data_PlayerInfo> Data_PlayerInfo;
    std::shared_ptr<Data_SkillManager> Data_skillManager;
    std::shared_ptr<Data_MapDataManager> Data_mapManager;
    // Saved to as soon as the run is paid, so the payout outlives the game being left on the window.
    std::shared_ptr<AutoSaveTarget> data_saves;

    // Coins earned.
    pw::Ref<pw::Text> Text_Cash;
    // Premium coins collected; shown, not credited.
    pw::Ref<pw::Text> Text_PC;
    pw::Ref<pw::Text> Text_XP;
    // The run's distance or time.
    pw::Ref<pw::Text> Text_Score;
    // The map's highscore before this run.
    pw::Ref<pw::Text> Text_Highscore;
    // The bonus on offer.
    pw::Ref<pw::Text> Text_Bonus;
    pw::Ref<pw::Button> Button_Bonus;
    std::int32_t bonusReward = 0;

    // After the bonus is paid, for the view to say so.
    pw::CallbackList<> onBonusPaid;

    // The run's payout, once per window: a second call (a screen that hears the end of the run twice)
    // pays nothing more.
    void ShowResult();
    bool Displayed() const { return displayed_; }

    virtual void Display() {}
    virtual void AsignRewards() {}
    virtual void SetHighscore() {}

    void ShowRewardedAd();
    void GiveBonusReward();
    void RewardedAdSkippedHandler();

    // `value` rounded to 2 decimals, halves to even (9.996 gives 10, 0.125 gives 0.12), as highscores
    // are kept.
    static float RoundHighscore(float value);

    void OnDisable() override;
    void RemapReferences(const pw::CloneMap& map) override;

protected:
    // Shows and pays the run's coins (the bonus on offer is their share) and XP (the run's collected
    // XP added), and shows the collected premium coins.
    void PayOut(float coins, std::int32_t xp);
    // Writes the save once the run has changed what it keeps.
    void Save() const;
    // The map's best as `shown`, or "-" while it is 0, which no run has set yet: a card reading a best
    // of 0 s or 0.0 m would claim a run no one made.
    static std::string BestText(float best, std::string shown);

private:
    void Unsubscribe();

    bool displayed_ = false;
    bool bonusPaid_ = false;
    bool subscribed_ = false;
    pw::CallbackList<const std::string&>::Id completedId_ = 0;
    pw::CallbackList<const std::string&>::Id skippedId_ = 0;
};
