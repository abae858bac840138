/*
 * Opens and closes an event button by the time of day. Start parses the two limits and launches
 * CheckTime, which waits for the time service, stores the reading and raises timerSet. Update then
 * turns that reading into one of two countdowns, which run on frame time until they reach zero and
 * request a new reading.
 */
#include "time/DailyEventTimer.h"

#include <optional>

#include "core/ErrorManager.h"
#include "platform/net/PrintableText.h"
#include "platform/runtime/Debug.h"
#include "platform/runtime/Time.h"
#include "time/TimeManager.h"

namespace {

// Logs the bad value and returns an empty optional, leaving the reaction to the caller.
std::optional<TimeSpan> ReadTimeOfDay(std::string_view field, const std::string& value) {
    auto parsed = TimeSpan::ParseTimeOfDay(value);
    if (!parsed) {
        pw::Debug::LogError("DailyEventTimer: " + std::string(field) + " " + pw::PrintableText::Quote(value) +
                            " is not a time of day (hours:minutes:seconds); the event stays closed");
    }
    return parsed;
}

} // namespace

void DailyEventTimer::Start() {
    if (!ErrorManager::NotNull(timerButton, "DailyEventTimer.timerButton") ||
        !ErrorManager::NotNull(timeLabel, "DailyEventTimer.timeLabel")) {
        return;
    }
    const auto opening = ReadTimeOfDay("StartTime", StartTime);
    const auto closing = ReadTimeOfDay("EndTime", EndTime);
    // One unreadable limit is enough to stop here: no time check starts, so no countdown can
    // reopen the button.
    if (!opening || !closing) {
        disableButton();
        return;
    }
    eventStartTime = *opening;
    eventEndTime = *closing;
    StartCoroutine(CheckTime());
}

pw::Task DailyEventTimer::CheckTime() {
    pw::Debug::Log("==> Checking the time");
    if (timeLabel) timeLabel->text = "Checking the time";
    if (!ErrorManager::NotNull(TimeManager::sharedInstance, "TimeManager.sharedInstance")) co_return;
    co_await TimeManager::sharedInstance->getTime();
    // Tested again because the coroutine was suspended meanwhile, and the shared instance may have
    // gone in that time.
    if (!ErrorManager::NotNull(TimeManager::sharedInstance, "TimeManager.sharedInstance")) co_return;
    // After a failed request this is still the time of day of the sync before.
    const auto timeOfDay = TimeSpan::ParseTimeOfDay(TimeManager::sharedInstance->getCurrentTimeNow());
    if (!timeOfDay) {
        pw::Debug::LogWarning("DailyEventTimer: the game clock has no time of day yet; the event stays closed");
        co_return;
    }
    currentTime = *timeOfDay;
    // Raised only after currentTime is stored, since Update computes from it as soon as it sees
    // the flag.
    timerSet = true;
    pw::Debug::Log("==> Time check complete!");
}

void DailyEventTimer::Update() {
    if (timerSet) {
        // Both limits belong to the open window. With 10:00:00 to 12:00:00, a reading of 09:30:00
        // gives 1,800,000 ms until opening, and one of 10:00:00 gives 7,200,000 ms until closing.
        if (eventStartTime <= currentTime && currentTime <= eventEndTime) {
            _remainingTime = eventEndTime - currentTime;
            tcounter = _remainingTime.TotalMilliseconds();
            countIsReady2 = true;
        } else if (currentTime < eventStartTime) {
            _remainingTime = eventStartTime - currentTime;
            tcounter = _remainingTime.TotalMilliseconds();
            countIsReady = true;
        } else {
            disableButton();
            if (timeLabel) timeLabel->text = "Event is over, comeback tomorrow";
        }
    }
    if (countIsReady) startCountdown();
    if (countIsReady2) startCountdown2();
}

void DailyEventTimer::startCountdown() { CountDown(countIsReady, false, "Starting Soon : "); }

void DailyEventTimer::startCountdown2() { CountDown(countIsReady2, true, "Event Started! Time Remaining : "); }

void DailyEventTimer::CountDown(bool& counting, bool windowOpen, std::string_view labelPrefix) {
    // The reading is used up. Left set, the flag would make Update reset tcounter from the same
    // currentTime each frame, and the countdown would never advance.
    timerSet = false;
    // DeltaTime is in seconds while tcounter holds milliseconds; a frame of 0.02 s takes off 20.
    tcounter -= pw::Time::DeltaTime() * 1000.0;
    if (windowOpen) {
        enableButton();
    } else {
        disableButton();
    }
    if (timeLabel) timeLabel->text = std::string(labelPrefix) + GetRemainingTime();
    if (tcounter <= 0.0) {
        // Clears the caller's flag through the reference, so this countdown stops and asks for the
        // time once instead of every frame.
        counting = false;
        validateTime();
    }
}

void DailyEventTimer::enableButton() {
    if (timerButton) timerButton->interactable = true;
}

void DailyEventTimer::disableButton() {
    if (timerButton) timerButton->interactable = false;
}

std::string DailyEventTimer::GetRemainingTime() {
    Timeformat = TimeSpan::FromMilliseconds(tcounter).ToHoursMinutesSeconds();
    return Timeformat;
}

void DailyEventTimer::validateTime() {
    pw::Debug::Log("==> Validating time to make sure no speed hack!");
    StartCoroutine(CheckTime());
}
