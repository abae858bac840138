#include "platform/runtime/NumberFormat.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace pw {
namespace {

template <class T>
std::string Shortest(T value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    if (value == 0) return "0";
    char buf[64];
    const auto fixed = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
    if (fixed.ec == std::errc() && fixed.ptr - buf <= 24) return std::string(buf, fixed.ptr);
    const auto general = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, general.ptr);
}

} // namespace

std::string NumberFormat::Fixed(double value, int decimals) {
    if (decimals < 0) decimals = 0;
    char buf[512];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, value);
    std::string text(buf);
    // "-0.0" reads oddly on a bar label; show zero unsigned.
    if (text.front() == '-' && text.find_first_not_of("-0.") == std::string::npos) text.erase(text.begin());
    return text;
}

std::string NumberFormat::Default(float value) { return Shortest(value); }
std::string NumberFormat::Default(double value) { return Shortest(value); }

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
