/*
 * Charges the selected vape against a countdown that needs a clock synced from the web. Charge
 * marks the vape and sets up the countdown, or offers an ad when that vape is already charging. A
 * completed ad leads to ChargeCompleted, which refills the marked vapes and retires the countdown.
 * RecheckChargingStatus derives the caption and the bar from the charging flags, and sets up the
 * countdown again from the stored date when needed.
 */
#include "economy/Charger.h"

#include <algorithm>
#include <string>

#include "core/Data_InventoryManager.h"
#include "core/Data_Time.h"
#include "core/Data_Vape.h"
#include "home/SelectedVape.h"
#include "platform/runtime/Debug.h"
#include "platform/runtime/UIEventBus.h"
#include "platform/services/NativeDialogs.h"
#include "platform/services/RewardedAds.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "time/TimeEvent.h"
#include "time/TimeManager.h"

namespace {

constexpr double kBarStepSeconds = 0.5;

} // namespace

int Charger::ChargeSeconds(int secondsForOneCharge, int capacity, int charge) {
    // Counts the missing charge only: 60 seconds each with capacity 10 and charge 4 gives 360. A
    // charge above capacity gives 0, not a negative time.
    return secondsForOneCharge * std::max(0, capacity - charge);
}

bool Charger::ClockSynced() const {
    const TimeManager* clock = TimeManager::sharedInstance.Get();
    return clock && clock->reachedWebSuccess();
}

void Charger::SetCaption(const char* caption) const {
    if (pw::Text* label = text_charge.Get()) label->text = caption;
}

void Charger::Charge() {
    if (!ClockSynced()) {
        pw::Debug::LogError("No Internet(Charger)");
        // One check at a time: more presses while the time service answers change nothing.
        if (!timeCheck_) timeCheck_ = StartCoroutine(TryToGetTime());
        return;
    }
    Data_Vape* vape = itemData ? SelectedVape(*itemData) : nullptr;
    TimeEvent* countdown = timeManager.Get();
    if (!vape || !countdown) return;
    if (vape->charging) {
        pw::Debug::Log("Quick Charge");
        ShowRewardedAd();
        return;
    }
    // Must be set before RecheckChargingStatus below, which reads this flag to pick the caption
    // and start the animation.
    vape->charging = true;
    // The countdown of a vape already on the charger would go on counting down its own time.
    countdown->StopUpdatingTimeOffline();
    countdown->SetupEvent_waitTime(ChargeSeconds(secondsForOneCharge, vape->GetMaxChargeAmount(), vape->GetChargeAmount()));
    RecheckChargingStatus();
}

pw::Task Charger::TryToGetTime() {
    // The component may be gone by the time the wait ends, so this reference is tested before any
    // member is touched.
    const pw::Ref<Charger> self(this);
    if (TimeManager* clock = TimeManager::sharedInstance.Get()) {
        pw::TaskHandle request = clock->StartCoroutine(clock->getTime());
        pw::WaitUntil answered{[request] { return !request; }};
        co_await answered;
    }
    if (!self) co_return;
    // Cleared on success and failure alike, so that a later press can start a new check.
    timeCheck_ = pw::TaskHandle();
    // The sync is tested first because Charge would otherwise start another check, and a lasting
    // failure would repeat without end.
    if (ClockSynced()) Charge();
    else pw::Debug::LogWarning("Charger couldn't check internet time");
}

void Charger::RecheckChargingStatus() {
    TimeEvent* countdown = timeManager.Get();
    if (!countdown || !ClockSynced()) {
        SetCaption("Charge(Need Connection)");
        updatingChargerBar = false;
        return;
    }
    // A countdown that is already set up is left alone, so repeated rechecks do not restart it.
    if (!countdown->eventSetupCompleted) {
        // A date of 0 stands for no charge stored.
        if (timeData && timeData->chargeDate != 0.0) {
            const TimeSpan date = TimeSpan::FromSeconds(timeData->chargeDate);
            pw::Debug::Log("timeManager.SetupEvent_Date( " + std::to_string(date.Days()) + "." + date.ToHoursMinutesSeconds());
            countdown->SetupEvent_Date(date);
        } else {
            // Fires at once and completes a charge left marked without a date.
            countdown->SetupEvent_waitTime(0);
        }
    }
    Data_Vape* vape = itemData ? SelectedVape(*itemData) : nullptr;
    // Looks at all the player's vapes, so a charge on one that is not selected still shows the
    // charger as occupied.
    const bool busy = itemData && std::any_of(itemData->player_vapes.begin(), itemData->player_vapes.end(), [](const auto& v) { return v && v->charging; });
    if (vape && vape->charging) {
        SetCaption(pw::RewardedAds::IsReady() ? "Quick Charge(AD)" : "Charging");
        // A running animation picks the flag up again at its next step.
        updatingChargerBar = true;
        // The flag is raised before the start because the animation's loop ends as soon as it
        // reads false.
        if (!UpdateChargerBar) UpdateChargerBar = StartCoroutine(AnimateChargingBar());
        return;
    }
    updatingChargerBar = false;
    if (busy) {
        SetCaption("Charger Occupied");
    } else {
        SetCaption("Charge");
        if (pw::Text* label = text_time.Get(); label && !countdown->eventSetupCompleted) label->text.clear();
    }
    // At rest the bar tells the truth about the vape shown, not where the last animation stopped.
    if (pw::Slider* bar = chargerBar.Get()) {
        // The maximum is at least 1, so a missing vape shows as 0 of 1.
        bar->SetMaxValue(static_cast<float>(vape ? std::max(vape->GetMaxChargeAmount(), 1) : 1));
        bar->SetValue(static_cast<float>(vape ? vape->GetChargeAmount() : 0));
    }
}

void Charger::ChargeCompleted() {
    if (itemData) {
        // Goes through all vapes, since the selection may have changed during the charge. The flag
        // is read for the refill before it is cleared.
        for (const auto& vape : itemData->player_vapes) {
            if (!vape) continue;
            if (vape->charging) vape->RechargeAllBatteries();
            vape->charging = false;
        }
    }
    if (timeData) timeData->chargeDate = 0.0;
    // Runs after the flags and the date are cleared; earlier, it would still find a vape charging.
    RecheckChargingStatus();
    if (pw::Text* label = text_time.Get()) label->text.clear();
    updatingChargerBar = false;
    if (TimeEvent* countdown = timeManager.Get()) {
        countdown->StopUpdatingTimeOffline();
        // Used up: a later sync of the clock must neither count it down again nor end it twice (a
        // quick charge ends it before its date).
        countdown->startTime = countdown->currentTime;
        countdown->eventStartCalled = true;
    }
    pw::UIEventBus::Send("Refresh_MainVapeSpecs");
}

void Charger::SaveChargeDate() {
    TimeEvent* countdown = timeManager.Get();
    if (!countdown || !timeData) return;
    timeData->chargeDate = countdown->startTime.TotalSeconds();
    // Read back from the stored number, so the running countdown and one restored later start from
    // the same value.
    countdown->startTime = TimeSpan::FromSeconds(timeData->chargeDate);
}

void Charger::ShowRewardedAd() {
    if (!pw::RewardedAds::IsReady()) return;
    // The listeners are in place before the ad starts, so an early answer is not missed; a failed
    // start removes them again.
    Subscribe();
    if (!pw::RewardedAds::Show()) Unsubscribe();
}

void Charger::GiveBonusReward() {
    Unsubscribe();
    ChargeCompleted();
}

void Charger::FailedToCompleteAd() {
    Unsubscribe();
    pw::NativeDialogs::ShowAlert("Ad Skipped", "You unplugged your battery before it finished charging", {"OK"}, nullptr);
}

void Charger::Uncharge() {
    if (itemData) {
        for (const auto& vape : itemData->player_vapes) {
            if (vape) vape->DischargeBatteries(10);
        }
    }
    if (timeData) timeData->chargeDate = 0.0;
    pw::UIEventBus::Send("Refresh_MainVapeSpecs");
}

pw::Task Charger::AnimateChargingBar() {
    Data_Vape* vape = itemData ? SelectedVape(*itemData) : nullptr;
    // The limits are read once and the vape pointer is not used after the first wait, so the loop
    // does not depend on the vape staying alive.
    const int min = vape ? vape->GetChargeAmount() : 0;
    const int max = vape ? vape->GetMaxChargeAmount() : 0;
    int value = min;
    if (pw::Slider* bar = chargerBar.Get()) bar->SetMaxValue(static_cast<float>(std::max(max, 1)));
    while (updatingChargerBar) {
        // Wraps past the maximum: charge 3 of 5 shows 4, 5, 3, 4 and so on. A full vape stays at
        // its maximum.
        value = value + 1 > max ? min : value + 1;
        if (pw::Slider* bar = chargerBar.Get()) bar->SetValue(static_cast<float>(value));
        co_await pw::WaitForSeconds{kBarStepSeconds};
    }
}

void Charger::Subscribe() {
    // One answer per ad: a second press while subscribed must not fill the batteries twice.
    if (subscribed_) return;
    // The listeners hold this reference instead of a raw pointer, so an answer after the component
    // is gone does nothing.
    const pw::Ref<Charger> self(this);
    completedId_ = pw::RewardedAds::OnCompleted().AddListener([self](const std::string&) {
        if (Charger* charger = self.Get()) charger->GiveBonusReward();
    });
    skippedId_ = pw::RewardedAds::OnSkipped().AddListener([self](const std::string&) {
        if (Charger* charger = self.Get()) charger->FailedToCompleteAd();
    });
    subscribed_ = true;
}

void Charger::Unsubscribe() {
    // The two ids are meaningful only while subscribed, so a repeated call must stop here.
    if (!subscribed_) return;
    pw::RewardedAds::OnCompleted().RemoveListener(completedId_);
    pw::RewardedAds::OnSkipped().RemoveListener(skippedId_);
    subscribed_ = false;
}

void Charger::RemapReferences(const pw::CloneMap& map) {
    map.Remap(button_charge);
    map.Remap(text_charge);
    map.Remap(text_time);
    map.Remap(timeManager);
    map.Remap(chargerBar);
}
