#include "platform/runtime/NumberFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace pw {
namespace {

constexpr int kFloatDigits = 7;
constexpr int kDoubleDigits = 15;
// Every double has a finite decimal expansion of at most 767 significant digits; written in full, the
// digit that decides a rounding is always the exact one.
constexpr int kExactDigits = 767;

// A finite value as decimal digits: value = 0.d1d2d3... x 10^scale, no trailing zeros kept after a
// rounding; no digits at all means zero.
struct Decimal {
    bool negative = false;
    std::string digits;
    int scale = 0;

    // Keeps the first `count` digits (none when `count` <= 0), rounding the rest off with halves away
    // from zero; a number that rounds to zero loses its sign.
    void RoundTo(int count) {
        const int size = static_cast<int>(digits.size());
        std::size_t kept = static_cast<std::size_t>(std::clamp(count, 0, size));
        if (count >= 0 && count < size && digits[kept] >= '5') {
            while (kept > 0 && digits[kept - 1] == '9') --kept;
            if (kept > 0) {
                ++digits[kept - 1];
            } else {
                digits[0] = '1';
                kept = 1;
                ++scale;
            }
        } else {
            while (kept > 0 && digits[kept - 1] == '0') --kept;
        }
        digits.resize(kept);
        if (digits.empty()) {
            scale = 0;
            negative = false;
        }
    }

    // `count` digits from position `first` on: zeros before the first digit and past the last.
    std::string Span(int first, int count) const {
        std::string text;
        for (int i = first; i < first + count; ++i) {
            text += i >= 0 && static_cast<std::size_t>(i) < digits.size() ? digits[static_cast<std::size_t>(i)] : '0';
        }
        return text;
    }

    // The sign and the digits before the point, "0" for none.
    std::string IntegerPart(int count) const {
        std::string text = negative ? "-" : "";
        text += count > 0 ? Span(0, count) : "0";
        return text;
    }
};

// The value cut to `precision` significant digits, as .NET keeps a number before writing it.
Decimal ToDecimal(double value, int precision) {
    Decimal number;
    number.negative = std::signbit(value);
    if (value != 0) {
        char buffer[kExactDigits + 16];
        // printf's exact conversion rather than to_chars, which the browser's C++ library has only for
        // whole numbers. No locale is ever set, so the point is '.'.
        const int written = std::snprintf(buffer, sizeof buffer, "%.*e", kExactDigits, std::fabs(value));
        // "d.ddd...e+XX": the leading digit, the fraction, then the exponent.
        const std::string_view text(buffer, static_cast<std::size_t>(written));
        const std::size_t e = text.find('e');
        number.digits.assign(1, text[0]);
        number.digits.append(text.substr(2, e - 2));
        int exponent = 0;
        const char* exponentBegin = text.data() + e + 1 + (text[e + 1] == '+' ? 1 : 0);
        std::from_chars(exponentBegin, text.data() + text.size(), exponent);
        number.scale = exponent + 1;
    }
    number.RoundTo(precision);
    return number;
}

std::string NonFinite(double value) {
    if (std::isnan(value)) return "NaN";
    return value > 0 ? "Infinity" : "-Infinity";
}

std::string FixedText(double value, int precision, int decimals) {
    if (!std::isfinite(value)) return NonFinite(value);
    if (decimals < 0) decimals = 0;
    Decimal number = ToDecimal(value, precision);
    number.RoundTo(number.scale + decimals);
    std::string text = number.IntegerPart(number.scale);
    // A negative scale counts the zeros between the point and the first digit.
    if (decimals > 0) text.append(".").append(number.Span(number.scale, decimals));
    return text;
}

std::string GeneralText(double value, int precision) {
    if (!std::isfinite(value)) return NonFinite(value);
    const Decimal number = ToDecimal(value, precision);
    const bool scientific = number.scale > precision || number.scale < -3;
    const int integerDigits = scientific ? 1 : number.scale;
    std::string text = number.IntegerPart(integerDigits);
    const int fraction = static_cast<int>(number.digits.size()) - integerDigits;
    if (fraction > 0) text.append(".").append(number.Span(integerDigits, fraction));
    if (scientific) {
        const int exponent = number.scale - 1;
        const std::string digits = std::to_string(std::abs(exponent));
        text += exponent < 0 ? "E-" : "E+";
        if (digits.size() < 2) text += '0';
        text += digits;
    }
    return text;
}

} // namespace

std::string NumberFormat::Fixed(float value, int decimals) { return FixedText(value, kFloatDigits, decimals); }
std::string NumberFormat::Fixed(double value, int decimals) { return FixedText(value, kDoubleDigits, decimals); }
std::string NumberFormat::Default(float value) { return GeneralText(value, kFloatDigits); }
std::string NumberFormat::Default(double value) { return GeneralText(value, kDoubleDigits); }

std::string NumberFormat::Grouped(long long value) {
    std::string digits = std::to_string(value < 0 ? -(value + 1) + 1ULL : static_cast<unsigned long long>(value));
    std::string out;
    const int n = static_cast<int>(digits.size());
    for (int i = 0; i < n; ++i) {
        out += digits[i];
        if ((n - 1 - i) % 3 == 0 && i != n - 1) out += ',';
    }
    return value < 0 ? "-" + out : out;
}

} // namespace pw
