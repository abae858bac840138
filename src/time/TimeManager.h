#pragma once

#include <array>
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Task.h"
#include "time/TimeSpan.h"

// The game clock: a 1-based day of the year plus the seconds of that day. It starts from the device
// clock, can be set again from the time service, and runs on frame time while synced. While it is not
// synced every countdown stands still. One per run, on an object that survives screen changes.
class TimeManager final : public pw::ComponentOf<TimeManager> {
public:
    using Clock = std::function<std::chrono::system_clock::time_point()>;

    static pw::Ref<TimeManager> sharedInstance;
    // The device's clock, read in UTC; tests fix it.
    static Clock deviceClock;

    // The address used when the setting "timeServiceUrl" names none: the game's own time server,
    // which the app starts before the first screen is built.
    static void SetLocalTimeServiceUrl(std::string url);
    // The setting "timeServiceUrl", or the local time server's address when the setting is empty.
    static std::string DefaultTimeServiceUrl();

    std::string _url = DefaultTimeServiceUrl();
    bool reachedPageSuccess = false;
    std::string _timeData;
    std::string _currentTime;
    std::string _currentDate;
    int _localTimer_day = 0;
    double _localTimer_seconds = 0.0;
    int year = 0;
    std::array<int, 13> monthContainsDays{0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    int daysInYear = 365;

    void Start() override;
    void Update() override;

    bool reachedWebSuccess() const { return reachedPageSuccess; }
    void TryToGetTime();
    // Callers start it (or co_await it) and read reachedWebSuccess once it has ended.
    pw::Task getTime();
    TimeSpan getLocalTime_TimeSpan() const;
    int getLocalTime() const;
    std::string getCurrentTimeNow() const { return _currentTime; }
    // The date parts joined without separators: 12-5-2020 gives 1252020; 0 when that is no number.
    int getCurrentDateNow() const;
    void SetTime(int days, double seconds);
    void Debug_CurrentDateNow() const;
    bool CheckIfLeapYear(int year) const;
    void ApplyLeapYearChanges(int year);
    int GetDaysFromMonths(int month) const;
    void OnAlertCompleteHandler(int buttonIndex);

private:
    struct SyncedMoment {
        int month = 0;
        int day = 0;
        int year = 0;
        TimeSpan timeOfDay;
    };

    // Reads a date (month-day-year) and a time of day; anything that is no real date and time of the
    // calendar is refused, and `problem` says why.
    static std::optional<SyncedMoment> ReadMoment(std::string_view date, std::string_view time,
                                                  std::string& problem);
    void ReadTimeServiceReply(const std::string& body);
    // What both syncs share once the date and the time of day are known to be good.
    void ApplySync(std::string date, std::string time, const SyncedMoment& moment);
};
