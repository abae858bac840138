#pragma once

#include <functional>

#include "platform/runtime/CallbackList.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Task.h"
#include "platform/runtime/UIEventBus.h"
#include "platform/ui/Text.h"
#include "time/TimeSpan.h"

class TimeManager;

// A countdown to a date on the game clock: shows the time left and runs its callbacks once when the
// date is reached. Armed with a duration from now or with an absolute date; it only moves while the
// game clock is synced.
class TimeEvent final : public pw::ComponentOf<TimeEvent> {
public:
    int waitTime_inSeconds = -1;
    pw::CallbackList<> eventCallbacks;
    pw::CallbackList<> callback_eventSetupComplete;
    bool eventStartCalled = false;
    bool eventSetupCompleted = false;
    TimeSpan startTime;
    TimeSpan currentTime;
    TimeSpan timeRemaining;
    pw::Ref<pw::Text> Text_timeRemaining;
    pw::TaskHandle task_UpdateRemainingTime_Offline;

    // Arms for that many seconds from the first check while the clock is synced.
    void SetupEvent_waitTime(int seconds);
    void SetupEvent_Date(TimeSpan date);
    // As above, with `callback` as the only event callback.
    void SetupEvent_waitTime(std::function<void()> callback, int seconds);
    // Takes the date as already stored: callback_eventSetupComplete does not run for it.
    void SetupEvent_Date(std::function<void()> callback, TimeSpan date);
    void TryCheckingTime();
    void CheckTime_Public() { TryCheckingTime(); }
    void StopUpdatingTimeOffline();
    // Arms a pending duration from the time of day of the last sync alone (no day).
    void updateTime();

    // While enabled, every sync of the clock checks the countdown again, so a date that came while
    // the clock was not synced is not left waiting for its owner; coming back on, it checks at once,
    // because its countdown ended with its object.
    void OnEnable() override;
    void OnDisable() override;

    void RemapReferences(const pw::CloneMap& map) override { map.Remap(Text_timeRemaining); }

private:
    void updateTime_local(const TimeManager& clock);
    void CheckIfEventStarted(const TimeManager& clock);
    void EventStart();
    pw::Task UpdateRemainingTime_Offline();
    void UpdateRemainingTimeText(double seconds);

    pw::UIEventBus::Id syncListener_ = 0;
};
