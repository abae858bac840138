#pragma once

#include <string>

namespace pw {

// Numbers as the game's texts show them, written the way .NET Framework writes them in the invariant
// culture (a point for decimals, no grouping). A value is first cut to the digits its type keeps
// (7 significant digits for a float, 15 for a double) and every rounding takes halves away from zero;
// a value that rounds to zero is written unsigned, and NaN and the infinities read "NaN",
// "Infinity" and "-Infinity".
class NumberFormat final {
public:
    // "F<decimals>": 87.25 with 1 decimal gives "87.3", 2.5 with 0 gives "3", -0.04 with 1 gives "0.0".
    static std::string Fixed(float value, int decimals);
    static std::string Fixed(double value, int decimals);
    // The default text ("G"): all the kept digits without trailing zeros, plain while the exponent
    // lies from -5 (exclusive) to the digits kept, else as 1.234568E+07 or 1E-05.
    static std::string Default(float value);
    static std::string Default(double value);
    // Whole number with thousands separators: 12345 gives "12,345".
    static std::string Grouped(long long value);
};

} // namespace pw
