#pragma once

#include <cmath>
#include <limits>

namespace pw {

// Whole-number arithmetic that stops at the bounds of an int instead of wrapping. Balances and
// totals grow from rewards and purchases and are read back from saves, which are outside input: a
// sum past the largest int ends there, never as a negative number.
class Saturating final {
public:
    static constexpr int Add(int a, int b) {
        int sum = 0;
        if (!__builtin_add_overflow(a, b, &sum)) return sum;
        return b > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
    }

    static constexpr int Multiply(int a, int b) {
        int product = 0;
        if (!__builtin_mul_overflow(a, b, &product)) return product;
        return (a > 0) == (b > 0) ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
    }

    // Float to int toward zero, as the game always converts; NaN gives 0 and values beyond an int
    // end at its nearest bound.
    static int Truncate(float value) {
        if (std::isnan(value)) return 0;
        if (value >= 2147483647.0f) return std::numeric_limits<int>::max();
        if (value <= -2147483648.0f) return std::numeric_limits<int>::min();
        return static_cast<int>(value);
    }
};

} // namespace pw
