/*
 * Checks TimeSpan as a plain value, without the runtime or a clock: its parts and totals, its
 * arithmetic and order, and its conversion to and from hours, minutes and seconds. Parsing reports
 * failure with an empty optional.
 */
#include "time/TimeSpan.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

TEST(TimeSpanTest, ComponentsAndTotalsOfDaysAndSeconds) {
    // 43290.25 seconds are 12 hours (43200), 1 minute (60) and 30.25 seconds. A quarter has an
    // exact binary form, so the exact comparisons below hold.
    const TimeSpan span = TimeSpan::FromDays(10) + TimeSpan::FromSeconds(43290.25);
    EXPECT_EQ(span.Days(), 10);
    EXPECT_EQ(span.Hours(), 12);
    EXPECT_EQ(span.Minutes(), 1);
    EXPECT_EQ(span.Seconds(), 30);
    EXPECT_EQ(span.Milliseconds(), 250);
    EXPECT_DOUBLE_EQ(span.TotalSeconds(), 10 * 86400 + 43290.25);
    EXPECT_DOUBLE_EQ(span.TotalMilliseconds(), (10 * 86400 + 43290.25) * 1000);
    EXPECT_EQ(span, TimeSpan(10, 12, 1, 30, 250));
    EXPECT_LT(span, TimeSpan(10, 12, 1, 31));
    EXPECT_EQ(span - TimeSpan(10, 0, 0, 0), TimeSpan::FromSeconds(43290.25));

    // The sign goes to each part, so minus 1:02:03 has -1 hours and -3 seconds.
    const TimeSpan negative = -TimeSpan(0, 1, 2, 3);
    EXPECT_EQ(negative.Hours(), -1);
    EXPECT_EQ(negative.Seconds(), -3);
}

TEST(TimeSpanTest, FromUnitsSaturatesInsteadOfOverflowing) {
    EXPECT_EQ(TimeSpan::FromSeconds(std::nan("")), TimeSpan());
    // Only the order is checked, not the limit itself, which must lie beyond a million days.
    EXPECT_GT(TimeSpan::FromDays(1e300), TimeSpan::FromDays(1e6));
    EXPECT_LT(TimeSpan::FromMilliseconds(-1e300), TimeSpan::FromDays(-1e6));
}

TEST(TimeSpanTest, FormatsHoursMinutesSecondsWithoutDays) {
    // Fractions are cut, not rounded: 3600 + 120 + 4.98 seconds end in 04.
    EXPECT_EQ(TimeSpan::FromSeconds(3724.98).ToHoursMinutesSeconds(), "01:02:04");
    EXPECT_EQ(TimeSpan(1, 1, 0, 0).ToHoursMinutesSeconds(), "01:00:00");
    EXPECT_EQ(TimeSpan::FromMilliseconds(59983.3).ToHoursMinutesSeconds(), "00:00:59");
    EXPECT_EQ(TimeSpan::FromMilliseconds(-5).ToHoursMinutesSeconds(), "00:00:00");
}

TEST(TimeSpanTest, ParsesOnlyTimesOfDay) {
    struct Case {
        const char* text;
        std::optional<TimeSpan> expected;
    };
    // White space is accepted around the text but not inside it, and a sign is refused even when
    // it is a plus.
    const Case cases[] = {
        {"10:5:9", TimeSpan(0, 10, 5, 9)},
        {"00:00:00", TimeSpan()},
        {"23:59:59", TimeSpan(0, 23, 59, 59)},
        {" 18:00:00\r\n", TimeSpan(0, 18, 0, 0)},
        {"24:00:00", std::nullopt},
        {"10:60:00", std::nullopt},
        {"10:00:60", std::nullopt},
        {"-1:00:00", std::nullopt},
        {"+1:00:00", std::nullopt},
        {"10:00", std::nullopt},
        {"10:00:00:00", std::nullopt},
        {"10::00", std::nullopt},
        {"1 0:00:00", std::nullopt},
        {"10:00:00.5", std::nullopt},
        {"99999999999:00:00", std::nullopt},
        {"", std::nullopt},
        {"ten", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(TimeSpan::ParseTimeOfDay(c.text), c.expected) << c.text;
}
