#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// A length of time, or a point on the game clock counted from the start of day 0, held as a whole
// number of 100 ns ticks so that sums and comparisons of dates are exact. The components (Days …
// Milliseconds) are truncated toward zero and carry the sign of the whole span.
class TimeSpan final {
public:
    static constexpr std::int64_t kTicksPerMillisecond = 10'000;
    static constexpr std::int64_t kTicksPerSecond = 1'000 * kTicksPerMillisecond;
    static constexpr std::int64_t kTicksPerMinute = 60 * kTicksPerSecond;
    static constexpr std::int64_t kTicksPerHour = 60 * kTicksPerMinute;
    static constexpr std::int64_t kTicksPerDay = 24 * kTicksPerHour;

    constexpr TimeSpan() = default;
    constexpr TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds = 0)
        : ticks_(days * kTicksPerDay + hours * kTicksPerHour + minutes * kTicksPerMinute +
                 seconds * kTicksPerSecond + milliseconds * kTicksPerMillisecond) {}

    static constexpr TimeSpan FromTicks(std::int64_t ticks) {
        TimeSpan span;
        span.ticks_ = ticks;
        return span;
    }
    // Rounded to the nearest tick; a value beyond the range saturates and NaN gives zero.
    static TimeSpan FromDays(double days);
    static TimeSpan FromSeconds(double seconds);
    static TimeSpan FromMilliseconds(double milliseconds);

    // A time of day written hours:minutes:seconds (decimal, leading zeros optional, surrounding
    // blanks allowed), hours 0-23 and minutes and seconds 0-59; anything else gives no value.
    static std::optional<TimeSpan> ParseTimeOfDay(std::string_view text);

    constexpr std::int64_t Ticks() const { return ticks_; }
    constexpr int Days() const { return static_cast<int>(ticks_ / kTicksPerDay); }
    constexpr int Hours() const { return static_cast<int>(ticks_ / kTicksPerHour % 24); }
    constexpr int Minutes() const { return static_cast<int>(ticks_ / kTicksPerMinute % 60); }
    constexpr int Seconds() const { return static_cast<int>(ticks_ / kTicksPerSecond % 60); }
    constexpr int Milliseconds() const { return static_cast<int>(ticks_ / kTicksPerMillisecond % 1000); }

    double TotalDays() const { return static_cast<double>(ticks_) / kTicksPerDay; }
    double TotalSeconds() const { return static_cast<double>(ticks_) / kTicksPerSecond; }
    double TotalMilliseconds() const { return static_cast<double>(ticks_) / kTicksPerMillisecond; }

    // "{0:D2}:{1:D2}:{2:D2}" of the hours, minutes and seconds components: whole days are not
    // shown, so 25 hours reads 01:00:00.
    std::string ToHoursMinutesSeconds() const;

    constexpr auto operator<=>(const TimeSpan&) const = default;
    constexpr TimeSpan operator-() const { return FromTicks(-ticks_); }
    friend constexpr TimeSpan operator+(TimeSpan a, TimeSpan b) { return FromTicks(a.ticks_ + b.ticks_); }
    friend constexpr TimeSpan operator-(TimeSpan a, TimeSpan b) { return FromTicks(a.ticks_ - b.ticks_); }

private:
    static TimeSpan FromUnits(double value, double ticksPerUnit);

    std::int64_t ticks_ = 0;
};
