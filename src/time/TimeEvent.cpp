#include "time/TimeEvent.h"

#include <utility>

#include "platform/runtime/Debug.h"
#include "platform/runtime/Time.h"
#include "time/TimeManager.h"

namespace {

// A date further ahead than this cannot come from any countdown of the game; it is a leftover (of an
// earlier year, say) and is replaced by the present moment.
constexpr int kMaxDaysAhead = 150;
// Dates beyond this day of a late-year clock have not wrapped into the next year yet.
constexpr int kLastUnwrappedDay = 363;

} // namespace

void TimeEvent::SetupEvent_waitTime(int seconds) {
    waitTime_inSeconds = seconds;
    eventStartCalled = false;
    eventSetupCompleted = false;
    TryCheckingTime();
}

void TimeEvent::SetupEvent_Date(TimeSpan date) {
    startTime = date;
    waitTime_inSeconds = -1;
    eventStartCalled = false;
    eventSetupCompleted = false;
    callback_eventSetupComplete.Invoke();
    eventSetupCompleted = true;
    TryCheckingTime();
}

void TimeEvent::SetupEvent_waitTime(std::function<void()> callback, int seconds) {
    eventCallbacks = pw::CallbackList<>();
    eventCallbacks.AddListener(std::move(callback));
    SetupEvent_waitTime(seconds);
}

void TimeEvent::SetupEvent_Date(std::function<void()> callback, TimeSpan date) {
    eventCallbacks = pw::CallbackList<>();
    eventCallbacks.AddListener(std::move(callback));
    startTime = date;
    waitTime_inSeconds = -1;
    // A new date with a new callback: the callback of the date before must not have used it up.
    eventStartCalled = false;
    eventSetupCompleted = true;
    TryCheckingTime();
}

void TimeEvent::TryCheckingTime() {
    const TimeManager* clock = TimeManager::sharedInstance.Get();
    if (!clock || !clock->reachedWebSuccess()) return;
    updateTime_local(*clock);
    pw::Debug::Log("Time was loaded once");
    if (eventSetupCompleted) CheckIfEventStarted(*clock);
}

void TimeEvent::OnEnable() {
    const pw::Ref<TimeEvent> self(this);
    syncListener_ = pw::UIEventBus::AddListener("TimeSyncCompleted", [self](const std::string&) {
        if (TimeEvent* event = self.Get()) event->TryCheckingTime();
    });
    TryCheckingTime();
}

void TimeEvent::OnDisable() {
    pw::UIEventBus::RemoveListener(syncListener_);
    syncListener_ = 0;
}

void TimeEvent::StopUpdatingTimeOffline() {
    task_UpdateRemainingTime_Offline.Stop();
    task_UpdateRemainingTime_Offline = pw::TaskHandle();
}

void TimeEvent::updateTime() {
    const TimeManager* clock = TimeManager::sharedInstance.Get();
    if (!clock) return;
    const auto timeOfDay = TimeSpan::ParseTimeOfDay(clock->getCurrentTimeNow());
    if (!timeOfDay) return;
    currentTime = *timeOfDay;
    if (!eventSetupCompleted && waitTime_inSeconds != -1) {
        startTime = currentTime + TimeSpan::FromSeconds(waitTime_inSeconds);
        eventSetupCompleted = true;
        callback_eventSetupComplete.Invoke();
    }
}

void TimeEvent::updateTime_local(const TimeManager& clock) {
    currentTime = clock.getLocalTime_TimeSpan();
    if (startTime > currentTime && startTime - currentTime > TimeSpan::FromDays(kMaxDaysAhead)) {
        eventSetupCompleted = false;
        waitTime_inSeconds = 0;
    }
    if (!eventSetupCompleted && waitTime_inSeconds != -1) {
        const TimeSpan wait = TimeSpan::FromSeconds(waitTime_inSeconds);
        const TimeSpan end = currentTime + wait;
        // Past the year's end the date wraps the way the clock does: after day daysInYear - 1.
        startTime = end < TimeSpan::FromDays(clock.daysInYear)
                        ? end
                        : currentTime + (wait - TimeSpan::FromDays(clock.daysInYear - 1));
        eventSetupCompleted = true;
        callback_eventSetupComplete.Invoke();
    }
}

void TimeEvent::CheckIfEventStarted(const TimeManager& clock) {
    const bool late = currentTime.TotalDays() >= clock.daysInYear - 1;
    if (currentTime < startTime) {
        if (!task_UpdateRemainingTime_Offline) {
            task_UpdateRemainingTime_Offline = StartCoroutine(UpdateRemainingTime_Offline());
        }
    } else if (!late || startTime > TimeSpan::FromDays(kLastUnwrappedDay)) {
        EventStart();
    }
    // Otherwise, late in the year, a small date has already wrapped into the next year: nothing is
    // due until the clock wraps too.
}

void TimeEvent::EventStart() {
    pw::Debug::Log("Timed Event Start");
    if (Text_timeRemaining) Text_timeRemaining->text.clear();
    if (eventStartCalled) return;
    // Marked before the callbacks run, so a callback that checks again does not run them twice and
    // one that re-arms the countdown keeps its new date.
    eventStartCalled = true;
    eventCallbacks.Invoke();
}

pw::Task TimeEvent::UpdateRemainingTime_Offline() {
    pw::Debug::Log("UpdateRemainingTime_Offline");
    timeRemaining = startTime - currentTime;
    double remaining = timeRemaining.TotalSeconds();
    int last = static_cast<int>(remaining);
    while (remaining > -0.5) {
        remaining -= pw::Time::DeltaTime();
        if (static_cast<int>(remaining) < last) {
            UpdateRemainingTimeText(remaining);
            last = static_cast<int>(remaining);
        }
        co_await pw::NextFrame{};
    }
    // Let go of the handle first: if the game clock still says "not yet" (it was set back by a sync
    // meanwhile), the check starts a fresh countdown instead of finding this one still running.
    task_UpdateRemainingTime_Offline = pw::TaskHandle();
    TryCheckingTime();
}

void TimeEvent::UpdateRemainingTimeText(double seconds) {
    if (Text_timeRemaining) Text_timeRemaining->text = TimeSpan::FromSeconds(seconds).ToHoursMinutesSeconds();
}
