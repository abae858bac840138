/*
 * Pays a run once and offers an ad bonus on top. ShowResult guards the derived window's Display,
 * which calls PayOut; PayOut also fixes bonusReward, the amount GiveBonusReward later credits.
 * ShowRewardedAd listens for the ad's two outcomes, and either one takes both listeners down
 * again. Three flags keep this straight: displayed_ for the payout, bonusPaid_ for the bonus,
 * subscribed_ for the listeners.
 */
#include "modes/UI_RewardWindow_Base.h"

#include <cmath>
#include <string>

#include "core/AutoSaveTarget.h"
#include "core/Data_PlayerInfo.h"
#include "modes/Data_MapProgressInfo.h"
#include "platform/runtime/Saturating.h"
#include "platform/runtime/UIEventBus.h"
#include "platform/services/NativeDialogs.h"
#include "platform/services/RewardedAds.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "progression/Data_SkillManager.h"

namespace {

void Show(const pw::Ref<pw::Text>& label, const std::string& text) {
    if (pw::Text* t = label.Get()) t->text = text;
}

} // namespace

void UI_RewardWindow_Base::ShowResult() {
    if (displayed_) return;
    // Set before Display runs, so a call that comes back here during the payout cannot pay a
    // second time.
    displayed_ = true;
    Display();
}

void UI_RewardWindow_Base::PayOut(float coins, std::int32_t xp) {
    const int paid = pw::Saturating::Truncate(coins);
    // The label shows what is paid: "F0" would round 20.6 up to a 21 that the player never gets.
    Show(Text_Cash, std::to_string(paid));
    if (Data_PlayerInfo) Data_PlayerInfo->AddMoney(paid);
    // Taken from the uncut coins, not from the paid amount: 52.6 coins pay 52 and offer 21 (21.04
    // cut), where 52 would give only 20.
    bonusReward = pw::Saturating::Truncate(coins * kBonusShare);
    Show(Text_Bonus, std::to_string(bonusReward));
    // Small runs have no bonus to sell: 2 coins give 0.8, which is cut to 0 and leaves the button
    // off.
    if (pw::Button* button = Button_Bonus.Get()) button->interactable = bonusReward > 0 && pw::RewardedAds::IsReady();

    const int collectedXP = Data_Progress ? Data_Progress->collected_XP : 0;
    // The saturating sum stops at the integer limit instead of overflowing.
    const int totalXP = pw::Saturating::Add(xp, collectedXP);
    Show(Text_XP, std::to_string(totalXP));
    if (Data_skillManager) Data_skillManager->GiveXP(totalXP);
    Show(Text_PC, std::to_string(Data_Progress ? Data_Progress->collected_PC : 0));
}

void UI_RewardWindow_Base::Save() const {
    if (data_saves) data_saves->AutoSave();
}

void UI_RewardWindow_Base::ShowRewardedAd() {
    // While subscribed_ is set an ad is still unanswered; a second press would add listeners whose
    // ids overwrite the first ones, which could then not be removed.
    if (bonusPaid_ || subscribed_ || !pw::RewardedAds::IsReady()) return;
    const pw::Ref<UI_RewardWindow_Base> self(this);
    completedId_ = pw::RewardedAds::OnCompleted().AddListener([self](const std::string&) {
        if (UI_RewardWindow_Base* window = self.Get()) window->GiveBonusReward();
    });
    skippedId_ = pw::RewardedAds::OnSkipped().AddListener([self](const std::string&) {
        if (UI_RewardWindow_Base* window = self.Get()) window->RewardedAdSkippedHandler();
    });
    subscribed_ = true;
    // The listeners go in before the ad is shown so that no answer is missed; if it does not
    // start, they are removed at once and the button can be tried again.
    if (!pw::RewardedAds::Show()) Unsubscribe();
}

void UI_RewardWindow_Base::GiveBonusReward() {
    Unsubscribe();
    // One bonus per window: the button is off once paid, and a second answer pays nothing.
    if (bonusPaid_) return;
    bonusPaid_ = true;
    if (Data_PlayerInfo) Data_PlayerInfo->AddMoney(bonusReward);
    if (pw::Button* button = Button_Bonus.Get()) button->interactable = false;
    pw::UIEventBus::Send("Refresh_PlayerInfo");
    // Saved after the money is added, so that the bonus is part of what is written.
    Save();
    onBonusPaid.Invoke();
}

void UI_RewardWindow_Base::RewardedAdSkippedHandler() {
    Unsubscribe();
    pw::NativeDialogs::ShowAlert("Ad Skipped", "Sorry we can't reward you because you skipped the ad.", {"OK"}, nullptr);
}

std::string UI_RewardWindow_Base::BestText(float best, std::string shown) { return best > 0.0f ? std::move(shown) : "-"; }

float UI_RewardWindow_Base::RoundHighscore(float value) {
    // The float's exact value is rounded, as the runtime's own rounding of a float to 2 decimals does:
    // std::nearbyint rounds halves to even in the default rounding mode.
    return static_cast<float>(std::nearbyint(static_cast<double>(value) * 100.0) / 100.0);
}

void UI_RewardWindow_Base::Unsubscribe() {
    // The ids keep their old values after removal, so the flag alone tells whether they are still
    // valid.
    if (!subscribed_) return;
    pw::RewardedAds::OnCompleted().RemoveListener(completedId_);
    pw::RewardedAds::OnSkipped().RemoveListener(skippedId_);
    subscribed_ = false;
}

// A hidden window stops listening, so an ad that completes after that pays no bonus through it.
void UI_RewardWindow_Base::OnDisable() { Unsubscribe(); }

void UI_RewardWindow_Base::RemapReferences(const pw::CloneMap& map) {
    map.Remap(Text_Cash);
    map.Remap(Text_PC);
    map.Remap(Text_XP);
    map.Remap(Text_Score);
    map.Remap(Text_Highscore);
    map.Remap(Text_Bonus);
    map.Remap(Button_Bonus);
}
