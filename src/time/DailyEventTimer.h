#pragma once

#include <string>
#include <string_view>

#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Task.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "time/TimeSpan.h"

// The button of an event that is open every day between two times of day. It counts down to the
// opening or the closing and, whenever a countdown runs out, asks the time service again, so the
// state always comes from a fresh reading and not from the device's frame clock.
class DailyEventTimer final : public pw::ComponentOf<DailyEventTimer> {
public:
    pw::Ref<pw::Button> timerButton;
    pw::Ref<pw::Text> timeLabel;
    std::string StartTime;
    std::string EndTime;
    double tcounter = 0.0;
    TimeSpan eventStartTime;
    TimeSpan eventEndTime;
    TimeSpan currentTime;
    TimeSpan _remainingTime;
    std::string Timeformat;
    bool timerSet = false;
    bool countIsReady = false;
    bool countIsReady2 = false;

    void Start() override;
    void Update() override;

    void RemapReferences(const pw::CloneMap& map) override {
        map.Remap(timerButton);
        map.Remap(timeLabel);
    }

private:
    pw::Task CheckTime();
    void startCountdown();
    void startCountdown2();
    // What both countdowns share; `windowOpen` says whether the button may be used meanwhile.
    void CountDown(bool& counting, bool windowOpen, std::string_view labelPrefix);
    void enableButton();
    void disableButton();
    std::string GetRemainingTime();
    void validateTime();
};
