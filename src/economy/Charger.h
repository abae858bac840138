#pragma once

#include <memory>
#include <string>

#include "platform/runtime/CallbackList.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Task.h"

namespace pw {
class Button;
class Slider;
class Text;
}
class Data_InventoryManager;
class Data_Time;
class TimeEvent;

// The battery charger: one countdown on the game clock that refills every battery of the vapes put
// on it, at a fixed number of seconds per missing unit. The end date is kept in Data_Time, so a
// charge goes on across restarts; a rewarded advertisement finishes it at once.
class Charger final : public pw::ComponentOf<Charger> {
public:
    std::shared_ptr<Data_InventoryManager> itemData;
    pw::Ref<pw::Button> button_charge;
    pw::Ref<pw::Text> text_charge;
    pw::Ref<pw::Text> text_time;
    pw::Ref<TimeEvent> timeManager;
    std::shared_ptr<Data_Time> timeData;
    int secondsForOneCharge = 60;
    pw::Ref<pw::Slider> chargerBar;
    bool updatingChargerBar = false;
    pw::TaskHandle UpdateChargerBar;

    // Seconds to refill batteries holding `charge` of `capacity` units.
    static int ChargeSeconds(int secondsForOneCharge, int capacity, int charge);

    void Charge();
    void RecheckChargingStatus();
    void ChargeCompleted();
    void SaveChargeDate();
    void ShowRewardedAd();
    void GiveBonusReward();
    void FailedToCompleteAd();
    void Uncharge();
    pw::Task TryToGetTime();
    pw::Task AnimateChargingBar();

    void OnDisable() override { Unsubscribe(); }
    void RemapReferences(const pw::CloneMap& map) override;

private:
    void Subscribe();
    void Unsubscribe();
    void SetCaption(const char* caption) const;
    bool ClockSynced() const;

    pw::CallbackList<const std::string&>::Id completedId_ = 0;
    pw::CallbackList<const std::string&>::Id skippedId_ = 0;
    bool subscribed_ = false;
    pw::TaskHandle timeCheck_;
};
