/*
 * Keeps a day counter and a seconds counter, sets them from one of two sources and then advances
 * them by frame time. The device path runs from TryToGetTime straight into ApplySync. The web path
 * starts in getTime, waits for the reply and passes it through ReadTimeServiceReply and
 * ReadMoment, which turn away bad text before ApplySync is reached. ApplySync stores the texts,
 * sets the counters and announces the sync. The flag reachedPageSuccess ties it together: getTime
 * lowers it, which halts Update, and a sync raises it again.
 */
#include "time/TimeManager.h"

#include <charconv>
#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/net/PrintableText.h"
#include "platform/net/WebRequests.h"
#include "platform/runtime/Debug.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Time.h"
#include "platform/runtime/UIEventBus.h"
#include "platform/services/NativeDialogs.h"
#include "platform/storage/Settings.h"

pw::Ref<TimeManager> TimeManager::sharedInstance;
TimeManager::Clock TimeManager::deviceClock = &std::chrono::system_clock::now;

namespace {

constexpr double kSecondsPerDay = 86400.0;

// Held inside a function so that the string is built on first use, whatever order the program's
// static objects are set up in.
std::string& LocalTimeServiceUrl() {
    static std::string url;
    return url;
}

// Always gives at least one part, empty for an empty text, and keeps empty parts between
// neighbouring separators. The parts are views into `text`, so the caller must keep that string
// alive while using them.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t begin = 0;
    for (std::size_t at = text.find(separator); at != std::string_view::npos; at = text.find(separator, begin)) {
        parts.push_back(text.substr(begin, at - begin));
        begin = at + 1;
    }
    parts.push_back(text.substr(begin));
    return parts;
}

// The years a time service can sensibly report: its servers count from 1970, and a fifth digit
// is a broken reply, not a date.
constexpr int kFirstYear = 1970;
constexpr int kLastYear = 9999;

// A whole decimal number; text that is no number counts as 0, a number too large for an int gives
// no value at all.
std::optional<int> NumberOrZero(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Only a text that is a number to its last character counts as too large. "12x" stops early
    // and gives 0, and so does an empty text.
    if (error == std::errc::result_out_of_range && end == text.data() + text.size()) return std::nullopt;
    return error == std::errc{} && end == text.data() + text.size() ? value : 0;
}

// Why month-day-year is no day of the calendar, or nothing when it is one.
std::string CalendarProblem(int month, int day, int year) {
    if (year < kFirstYear || year > kLastYear) {
        return "year " + std::to_string(year) + " is outside " + std::to_string(kFirstYear) + ".." +
               std::to_string(kLastYear);
    }
    // Checked before the month is used below, since the length of a month that does not exist has
    // no meaning.
    if (month < 1 || month > 12) return "month " + std::to_string(month) + " does not exist";
    const std::chrono::year_month_day_last last{std::chrono::year{year} /
                                                std::chrono::month{static_cast<unsigned>(month)} / std::chrono::last};
    // The last day comes from the calendar, so February gives 29 for 2020 and 28 for 2021.
    const int daysInMonth = static_cast<int>(static_cast<unsigned>(last.day()));
    if (day < 1 || day > daysInMonth) {
        return "day " + std::to_string(day) + " does not exist in month " + std::to_string(month) + " of " +
               std::to_string(year);
    }
    return {};
}

// The time service answers in text, month-day-year/hours:minutes:seconds, or in JSON with that text
// as its "time" (a host that serves only static files gives JSON more easily than a bare page).
// The text of either, or nothing and why when a JSON reply holds none.
std::optional<std::string> ReplyTimeText(const std::string& body, std::string& problem) {
    const std::size_t first = body.find_first_not_of(" \t\r\n");
    // Anything that does not open with a brace is taken as plain text and returned whole. Past
    // this point the reply can only be a JSON object or invalid, which the find below relies on.
    if (first == std::string::npos || body[first] != '{') return body;
    // With exceptions switched off, a malformed body comes back as a discarded value instead of
    // throwing.
    const nlohmann::json reply = nlohmann::json::parse(body, nullptr, false);
    if (reply.is_discarded()) {
        problem = "it is not valid JSON";
        return std::nullopt;
    }
    const auto time = reply.find("time");
    if (time == reply.end() || !time->is_string()) {
        problem = "its JSON has no \"time\" text";
        return std::nullopt;
    }
    return time->get<std::string>();
}

} // namespace

void TimeManager::SetLocalTimeServiceUrl(std::string url) { LocalTimeServiceUrl() = std::move(url); }

// Read when a TimeManager is constructed, as the initial value of _url. Changing the setting or
// the local address later does not reach a clock that already exists.
std::string TimeManager::DefaultTimeServiceUrl() {
    const std::string configured = pw::Settings::GetString("timeServiceUrl");
    return configured.empty() ? LocalTimeServiceUrl() : configured;
}

// The first clock to start claims sharedInstance and syncs at once from the device. A later one
// finds the place taken and destroys its whole game object, not just this component.
void TimeManager::Start() {
    if (!sharedInstance) {
        pw::Debug::Log("TimeManager.sharedInstance == null");
        sharedInstance = pw::Ref<TimeManager>(this);
        gameObject().MarkDontDestroyOnLoad();
        TryToGetTime();
    } else if (sharedInstance.Get() != this) {
        pw::GameObject::Destroy(&gameObject());
    }
}

void TimeManager::Update() {
    if (!reachedPageSuccess) return;
    _localTimer_seconds += pw::Time::DeltaTime();
    if (_localTimer_seconds >= kSecondsPerDay) {
        // The overshoot is dropped on purpose: the countdowns wrap their dates the same way.
        _localTimer_seconds = 0.0;
        // Days run from 1 to daysInYear - 1 here: in a 365-day year 363 is followed by 364, and
        // 364 by 1. TimeEvent::updateTime_local wraps its dates by the same length, so the two
        // must change together.
        _localTimer_day = _localTimer_day + 1 >= daysInYear ? 1 : _localTimer_day + 1;
    }
}

void TimeManager::TryToGetTime() {
    pw::Debug::Log("TimeManager.TryToGetTime()");
    reachedPageSuccess = true;

    using namespace std::chrono;
    // Rounding down to seconds and then to days leaves a remainder between 0 and 86399 seconds,
    // which becomes the time of day.
    const auto now = floor<seconds>(deviceClock());
    const auto today = floor<days>(now);
    const year_month_day date{today};
    const hh_mm_ss time{now - today};
    pw::Debug::Log("got the Time information");

    const int hour = static_cast<int>(time.hours().count());
    const int minute = static_cast<int>(time.minutes().count());
    const int second = static_cast<int>(time.seconds().count());
    SyncedMoment moment;
    moment.month = static_cast<int>(static_cast<unsigned>(date.month()));
    moment.day = static_cast<int>(static_cast<unsigned>(date.day()));
    moment.year = static_cast<int>(date.year());
    moment.timeOfDay = TimeSpan(0, hour, minute, second);
    // The texts are built without leading zeros, so 5 December 2020 at 09:05:07 is stored as
    // "12-5-2020" and "9:5:7". ParseTimeOfDay accepts that form when updateTime in TimeEvent reads
    // it back.
    ApplySync(std::to_string(moment.month) + "-" + std::to_string(moment.day) + "-" + std::to_string(moment.year),
              std::to_string(hour) + ":" + std::to_string(minute) + ":" + std::to_string(second), moment);
}

pw::Task TimeManager::getTime() {
    pw::Debug::Log("connecting to php");
    // From here until a good reply arrives the clock stands still and TimeEvent checks return
    // early. A failed request or a refused reply leaves it that way.
    reachedPageSuccess = false;
    const pw::Ref<TimeManager> self(this);
    // Shared with the wait condition below, so the request lives for as long as something still
    // polls it.
    const std::shared_ptr<pw::HttpRequest> request = pw::WebRequests::Get(_url);
    // A named awaitable: GCC 12 destroys a temporary one with captures twice across the suspension.
    pw::WaitUntil replied{[request] { return request->IsDone(); }};
    co_await replied;
    // The task belongs to whoever asked for the time; the clock itself may have gone meanwhile.
    if (!self) co_return;
    if (!request->Succeeded()) {
        pw::Debug::LogWarning("Error Fetching Current Time Info");
        pw::NativeDialogs::ShowAlert("Couldn't Check Time Online",
                                     "Some functions won't work without internet connection", {"close", "retry"},
                                     [self](int buttonIndex) {
                                         // The alert is answered at some later time, so the clock
                                         // is checked again before it is used.
                                         if (self) self->OnAlertCompleteHandler(buttonIndex);
                                     });
        co_return;
    }
    ReadTimeServiceReply(request->Body());
}

void TimeManager::ReadTimeServiceReply(const std::string& body) {
    pw::Debug::Log("got the Time information");
    _timeData = body;
    // Only logs. The flag that getTime lowered simply stays down, and the counters keep their old
    // values.
    const auto unsynced = [&](const std::string& problem) {
        pw::Debug::LogWarning("TimeManager: the time service reply " + pw::PrintableText::Quote(body) + " from " +
                              pw::PrintableText::Quote(_url) + ": " + problem + "; the clock stays unsynced");
    };
    std::string problem;
    const std::optional<std::string> text = ReplyTimeText(body, problem);
    if (!text) {
        unsynced(problem);
        return;
    }
    // `text` owns the characters these parts point into, so it must outlive them. Parts after the
    // second are ignored.
    const std::vector<std::string_view> parts = Split(*text, '/');
    if (parts.size() < 2) {
        unsynced("there is no '/' between date and time");
        return;
    }
    pw::Debug::Log("The date is : " + pw::PrintableText::Escape(parts[0]));
    pw::Debug::Log("The time is : " + pw::PrintableText::Escape(parts[1]));
    // Everything is validated before the first clock field is written, so a refused reply cannot
    // leave a half-set clock.
    const auto moment = ReadMoment(parts[0], parts[1], problem);
    if (!moment) {
        unsynced(problem);
        return;
    }
    ApplySync(std::string(parts[0]), std::string(parts[1]), *moment);
}

std::optional<TimeManager::SyncedMoment> TimeManager::ReadMoment(std::string_view date, std::string_view time,
                                                                 std::string& problem) {
    const std::vector<std::string_view> dateParts = Split(date, '-');
    if (dateParts.size() < 3) {
        problem = "the date is not month-day-year";
        return std::nullopt;
    }
    constexpr const char* kPartNames[] = {"month", "day", "year"};
    int parts[3] = {};
    for (std::size_t i = 0; i < 3; ++i) {
        // A part that is no number becomes 0, which CalendarProblem then refuses: "x-5-2020" is
        // reported as month 0.
        const auto part = NumberOrZero(dateParts[i]);
        if (!part) {
            problem = std::string("the ") + kPartNames[i] + " " + pw::PrintableText::Quote(dateParts[i]) +
                      " is too large a number";
            return std::nullopt;
        }
        parts[i] = *part;
    }
    SyncedMoment moment;
    moment.month = parts[0];
    moment.day = parts[1];
    moment.year = parts[2];
    // The clock counts days from the month and the day: a date no calendar has would set it to a day
    // that never comes, or beyond any day at all.
    problem = CalendarProblem(moment.month, moment.day, moment.year);
    if (!problem.empty()) return std::nullopt;
    const auto timeOfDay = TimeSpan::ParseTimeOfDay(time);
    if (!timeOfDay) {
        problem = "the time is not hours:minutes:seconds of a day";
        return std::nullopt;
    }
    moment.timeOfDay = *timeOfDay;
    return moment;
}

// Expects a moment that is a real date, since nothing is checked here.
void TimeManager::ApplySync(std::string date, std::string time, const SyncedMoment& moment) {
    _currentDate = std::move(date);
    _currentTime = std::move(time);
    pw::Debug::Log("current day: " + std::to_string(moment.day) + "current month: " + std::to_string(moment.month) +
                   "current year: " + std::to_string(moment.year));
    year = moment.year;
    // Must come before the day is computed, because it sets the length of February that
    // GetDaysFromMonths adds up. For 1 March 2020 the sum is 31 + 29, plus day 1, giving day 61;
    // in 2021 it is day 60.
    ApplyLeapYearChanges(moment.year);
    _localTimer_day = moment.day + GetDaysFromMonths(moment.month);
    _localTimer_seconds = moment.timeOfDay.TotalSeconds();
    pw::NativeDialogs::ShowToast("Time Sync Completed");
    reachedPageSuccess = true;
    // Sent last, because listeners such as TimeEvent read the counters and the flag as soon as
    // they are called.
    pw::UIEventBus::Send("TimeSyncCompleted");
}

TimeSpan TimeManager::getLocalTime_TimeSpan() const {
    return TimeSpan::FromDays(_localTimer_day) + TimeSpan::FromSeconds(_localTimer_seconds);
}

// The same moment as getLocalTime_TimeSpan in whole seconds, with the fraction cut off. Day 2 at
// 10.9 seconds gives 172810.
int TimeManager::getLocalTime() const {
    return _localTimer_day * 86400 + static_cast<int>(_localTimer_seconds);
}

int TimeManager::getCurrentDateNow() const {
    const std::vector<std::string_view> parts = Split(_currentDate, '-');
    std::string joined;
    // Without padding, different dates can share a number: 1-11-2020 and 11-1-2020 both give
    // 1112020.
    for (std::size_t i = 0; i < parts.size() && i < 3; ++i) joined += parts[i];
    return NumberOrZero(joined).value_or(0);
}

// Moves the counters only: the stored texts, the year and the sync flag keep their values, and no
// sync event is sent. The values are taken unchecked.
void TimeManager::SetTime(int days, double seconds) {
    _localTimer_seconds = seconds;
    _localTimer_day = days;
}

// Logs the time text of the last sync, which does not advance with the counters.
void TimeManager::Debug_CurrentDateNow() const { pw::Debug::Log(_currentTime); }

bool TimeManager::CheckIfLeapYear(int yearToCheck) const {
    // Century years count only when 400 divides them: 2000 is a leap year, 1900 is not.
    const bool leap = yearToCheck % 400 == 0 || (yearToCheck % 100 != 0 && yearToCheck % 4 == 0);
    pw::Debug::Log(leap ? "Leap Year" : "Not Leap Year");
    return leap;
}

void TimeManager::ApplyLeapYearChanges(int yearToApply) {
    const bool leap = CheckIfLeapYear(yearToApply);
    // Both values are set in either case, so a leap year's numbers do not linger when a later sync
    // brings an ordinary year.
    monthContainsDays[2] = leap ? 29 : 28;
    daysInYear = leap ? 366 : 365;
}

int TimeManager::GetDaysFromMonths(int month) const {
    int days = 0;
    // Adds the months before `month`, so January gives 0. Index 0 is a filler that lets months be
    // used as indexes directly.
    for (int m = 1; m < month && m < static_cast<int>(monthContainsDays.size()); ++m) days += monthContainsDays[m];
    return days;
}

void TimeManager::OnAlertCompleteHandler(int buttonIndex) {
    // Index 1 is "retry" in the button list getTime passes; other answers leave the clock
    // unsynced.
    if (buttonIndex != 1) return;
    pw::Debug::Log("Pressed Retry to TryToGetTime()");
    // Retrying syncs from the device clock and does not send the web request again.
    TryToGetTime();
}
