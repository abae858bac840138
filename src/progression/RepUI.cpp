/*
 * Draws the level, XP bar and boost badge from the shared skill data, and links a bought boost to
 * a countdown whose date is kept in timeData. RefreshRepLevel redraws everything and ends in
 * RecheckXPBoost, which can arm the countdown again from the stored date. Arming waits for a
 * synced clock. The static methods hold the display rules, so the skill screen can apply them to
 * its own widgets.
 */
#include "progression/RepUI.h"

#include <string>

#include "core/Data_Time.h"
#include "platform/runtime/Debug.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/CountUp.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "progression/Data_SkillManager.h"
#include "time/TimeEvent.h"
#include "time/TimeManager.h"

namespace {

// A missing TimeManager counts as not synced.
bool ClockSynced() {
    const TimeManager* clock = TimeManager::sharedInstance.Get();
    return clock && clock->reachedWebSuccess();
}

} // namespace

void RepUI::Start() { RefreshRepLevel(); }

void RepUI::RefreshRepLevel() {
    if (!data_skills) return;
    if (pw::Slider* bar = progressBar.Get()) ShowXPRange(*bar, *data_skills);
    RefreshRepUI();
    RecheckXPBoost();
}

void RepUI::RefreshRepUI() {
    if (!data_skills) return;
    if (pw::Text* label = Rep_LevelTxt.Get()) label->text = std::to_string(data_skills->player_Level);
}

void RepUI::RecheckXPBoost() {
    if (!data_skills) return;
    TimeEvent* countdown = timeManager.Get();
    if (countdown && ClockSynced()) {
        // The countdown is armed once per stored date: a set-up countdown already knows it.
        if (!countdown->eventSetupCompleted && timeData && timeData->xpBoostEndDate != 0.0)
            countdown->SetupEvent_Date(TimeSpan::FromSeconds(timeData->xpBoostEndDate));
    } else {
        pw::Debug::Log("Unable To Get XP Boost Because no connection");
    }
    // Reached on both branches, so the badge follows the active boost even without a synced clock.
    ShowXPBoost(XPBoostObj.Get(), XpBoostText.Get(), *data_skills);
}

void RepUI::SetupXPBoost(int boostAmount, int duration) {
    if (!ClockSynced() || !data_skills) return;
    if (TimeEvent* countdown = timeManager.Get()) countdown->SetupEvent_waitTime(duration);
    data_skills->xpBoost = boostAmount;
    // The countdown's set-up list ran before the bought percentage was recorded, so it activated the
    // previous one; the bought boost applies from now.
    data_skills->ActivateXPBoost();
    RecheckXPBoost();
}

void RepUI::SaveXPBoostEndDate() {
    const TimeEvent* countdown = timeManager.Get();
    if (!countdown || !timeData) return;
    // Stored in seconds, the unit RecheckXPBoost passes to TimeSpan::FromSeconds.
    timeData->xpBoostEndDate = countdown->startTime.TotalSeconds();
}

// Both ends are running totals like player_XP, so nothing is subtracted. With a constant of 2,
// level 3 spans 2 (2.25 cut) to 4.
void RepUI::ShowXPRange(pw::Slider& bar, const Data_SkillManager& skills) {
    bar.SetMaxValue(static_cast<float>(skills.GetXPFromLevel(skills.player_Level + 1)));
    bar.SetMinValue(static_cast<float>(skills.GetXPFromLevel(skills.player_Level)));
    // With a CountUp on the bar, the total becomes its target instead of being set directly.
    if (pw::CountUp* count = bar.gameObject().GetComponent<pw::CountUp>()) count->SetTarget(static_cast<double>(skills.player_XP));
    else bar.SetValue(static_cast<float>(skills.player_XP));
}

void RepUI::ShowXPBoost(pw::GameObject* badge, pw::Text* label, const Data_SkillManager& skills) {
    const bool running = skills.active_xpBoost != 0;
    if (badge) badge->SetActive(running);
    // The label keeps its old text when no boost runs, as the badge is switched off.
    if (running && label) label->text = std::to_string(skills.active_xpBoost) + "%";
}

void RepUI::RemapReferences(const pw::CloneMap& map) {
    map.Remap(progressBar);
    map.Remap(Rep_LevelTxt);
    map.Remap(timeManager);
    map.Remap(XPBoostObj);
    map.Remap(XpBoostText);
}
