#include "platform/runtime/NumberFormat.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

using pw::NumberFormat;

TEST(NumberFormatTest, WritesNumbersTheWayDotNetFrameworkDoes) {
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    struct Case {
        std::string text;
        const char* expected;
    };
    const Case cases[] = {
        // A float's default text keeps 7 significant digits.
        {NumberFormat::Default(1.0f / 3.0f), "0.3333333"},
        {NumberFormat::Default(3.3000002f), "3.3"},
        {NumberFormat::Default(0.1f), "0.1"},
        {NumberFormat::Default(3.0f), "3"},
        {NumberFormat::Default(-2.5f), "-2.5"},
        {NumberFormat::Default(1234567.0f), "1234567"},
        {NumberFormat::Default(1234.5625f), "1234.563"},  // an exact half of the last digit goes up
        // Exponents from 7 digits up and below -4 are written as .NET writes them.
        {NumberFormat::Default(1e7f), "1E+07"},
        {NumberFormat::Default(12345678.0f), "1.234568E+07"},
        {NumberFormat::Default(1.6e20f), "1.6E+20"},
        {NumberFormat::Default(std::numeric_limits<float>::max()), "3.402823E+38"},
        {NumberFormat::Default(0.0001f), "0.0001"},
        {NumberFormat::Default(1e-5f), "1E-05"},  // 9.99999975e-06 rounds up to a new leading digit
        {NumberFormat::Default(std::numeric_limits<float>::denorm_min()), "1.401298E-45"},
        {NumberFormat::Default(-0.0f), "0"},
        {NumberFormat::Default(kNaN), "NaN"},
        {NumberFormat::Default(kInfinity), "Infinity"},
        {NumberFormat::Default(-kInfinity), "-Infinity"},
        // A double keeps 15.
        {NumberFormat::Default(1.0 / 3.0), "0.333333333333333"},
        {NumberFormat::Default(123456789012345.0), "123456789012345"},
        {NumberFormat::Default(1e15), "1E+15"},
        // Fixed formats round exact halves away from zero.
        {NumberFormat::Fixed(87.25f, 1), "87.3"},
        {NumberFormat::Fixed(87.25, 1), "87.3"},
        {NumberFormat::Fixed(1.25, 1), "1.3"},
        {NumberFormat::Fixed(2.5, 0), "3"},
        {NumberFormat::Fixed(-2.5, 0), "-3"},
        {NumberFormat::Fixed(3.5, 0), "4"},
        {NumberFormat::Fixed(1.35, 1), "1.4"},
        {NumberFormat::Fixed(87.5, 1), "87.5"},
        {NumberFormat::Fixed(1234.567, 2), "1234.57"},
        {NumberFormat::Fixed(0.05, 1), "0.1"},
        {NumberFormat::Fixed(0.004, 2), "0.00"},
        {NumberFormat::Fixed(-0.04, 1), "0.0"},
        {NumberFormat::Fixed(-0.0f, 2), "0.00"},
        {NumberFormat::Fixed(3.0f, 2), "3.00"},
        // A float is cut to its 7 digits first: 0.145f is 0.14499999582...
        {NumberFormat::Fixed(0.145f, 2), "0.15"},
        {NumberFormat::Fixed(123456.789f, 2), "123456.80"},
        {NumberFormat::Fixed(1e20f, 2), "100000000000000000000.00"},
        {NumberFormat::Fixed(kNaN, 2), "NaN"},
        {NumberFormat::Fixed(-kInfinity, 1), "-Infinity"},
        {NumberFormat::Grouped(1234567), "1,234,567"},
        {NumberFormat::Grouped(-999), "-999"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.text, c.expected);
}
