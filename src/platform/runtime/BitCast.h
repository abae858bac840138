#pragma once

#include <type_traits>

namespace pw {

// std::bit_cast for every toolchain the game is built with: the browser's C++ library lacks it, while
// both compilers have the builtin it is made of.
template <class To, class From>
constexpr To BitCast(const From& from) noexcept {
    static_assert(sizeof(To) == sizeof(From), "BitCast needs types of one size");
    static_assert(std::is_trivially_copyable_v<To> && std::is_trivially_copyable_v<From>, "BitCast needs plain bytes");
    return __builtin_bit_cast(To, from);
}

} // namespace pw
