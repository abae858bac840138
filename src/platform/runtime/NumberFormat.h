#pragma once

#include <string>

namespace pw {

// Numbers as the game's texts show them, in the invariant culture (a point for decimals, no
// grouping). Fixed formats round the exact binary value, halves to even.
class NumberFormat final {
public:
    // "F<decimals>": 1.25 with 1 decimal gives "1.2", 2.5 with 0 gives "2".
    static std::string Fixed(double value, int decimals);
    // The default text of a single-precision value: the shortest text that reads back as the same
    // float ("0.1", "1E+07" style is avoided: plain digits up to 1e15).
    static std::string Default(float value);
    static std::string Default(double value);
    // Whole number with thousands separators: 12345 gives "12,345".
    static std::string Grouped(long long value);
};

} // namespace pw
