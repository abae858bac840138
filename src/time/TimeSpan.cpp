/*
 * Converts between tick counts, floating-point units and text. The From functions all go through
 * FromUnits, which handles rounding and range in one place. ParseTimeOfDay trims its input, cuts
 * it at the colons and lets ReadField judge each piece, while ToHoursMinutesSeconds does the
 * reverse for display.
 */
#include "time/TimeSpan.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

// One field of a time of day: digits only (no sign, no blanks inside), at most `max`.
std::optional<int> ReadField(std::string_view text, int max) {
    // Needed because from_chars would accept a leading minus sign.
    if (text.empty() || text.front() < '0' || text.front() > '9') return std::nullopt;
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Refuses overflow, leftover characters and values above the limit alike, so "5x" fails and
    // "007" reads as 7.
    if (error != std::errc{} || end != text.data() + text.size() || value > max) {
        return std::nullopt;
    }
    return value;
}

// Two digits, as "D2" writes them: a negative value keeps its sign in front of the digits.
std::string TwoDigits(int value) {
    const std::string digits = std::to_string(std::abs(value));
    return (value < 0 ? "-" : "") + (digits.size() < 2 ? "0" + digits : digits);
}

} // namespace

TimeSpan TimeSpan::FromUnits(double value, double ticksPerUnit) {
    // NaN must be caught first: it passes both range checks below, and converting it to an integer
    // is undefined.
    if (std::isnan(value)) return {};
    const double ticks = std::round(value * ticksPerUnit);
    // 2^63 is exactly representable; anything at or beyond it does not fit.
    constexpr double kLimit = 9223372036854775808.0;
    if (ticks >= kLimit) return FromTicks(std::numeric_limits<std::int64_t>::max());
    // Strictly less, because -2^63 itself still fits.
    if (ticks < -kLimit) return FromTicks(std::numeric_limits<std::int64_t>::min());
    return FromTicks(static_cast<std::int64_t>(ticks));
}

TimeSpan TimeSpan::FromDays(double days) { return FromUnits(days, kTicksPerDay); }
TimeSpan TimeSpan::FromSeconds(double seconds) { return FromUnits(seconds, kTicksPerSecond); }
TimeSpan TimeSpan::FromMilliseconds(double milliseconds) { return FromUnits(milliseconds, kTicksPerMillisecond); }

std::optional<TimeSpan> TimeSpan::ParseTimeOfDay(std::string_view text) {
    text = Trimmed(text);
    const std::size_t first = text.find(':');
    if (first == std::string_view::npos) return std::nullopt;
    const std::size_t second = text.find(':', first + 1);
    // Exactly two colons are required, so "9:05" and "1:2:3:4" both give no value.
    if (second == std::string_view::npos || text.find(':', second + 1) != std::string_view::npos) {
        return std::nullopt;
    }
    const auto hours = ReadField(text.substr(0, first), 23);
    const auto minutes = ReadField(text.substr(first + 1, second - first - 1), 59);
    const auto seconds = ReadField(text.substr(second + 1), 59);
    if (!hours || !minutes || !seconds) return std::nullopt;
    return TimeSpan(0, *hours, *minutes, *seconds);
}

std::string TimeSpan::ToHoursMinutesSeconds() const {
    // Each component carries its own sign, so -65 seconds reads "00:-01:-05".
    return TwoDigits(Hours()) + ":" + TwoDigits(Minutes()) + ":" + TwoDigits(Seconds());
}
