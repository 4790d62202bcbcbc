// Integers as digits in a radix from 2 to 36, written into the caller's buffer of wide or 8-bit units.
#pragma once

#include <algorithm>
#include <concepts>
#include <cstdint>
#include <type_traits>

namespace MorlundS301 {

constexpr int kDecimal = 10;
constexpr int kHexadecimal = 16;

// Room for any integer in any radix, with its terminator.
constexpr int kMaxIntegerText = 65;

// Returns the units written before the terminator. Only decimal text has a '-'; in another radix a negative
// value is written as its two's complement of at least 32 bits. Any other radix writes no digits.
template <class Unit, std::integral Integer>
constexpr int WriteDigits(Unit* buffer, Integer value, int radix) {
    constexpr char kDigits[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    std::conditional_t<(sizeof(Integer) > 4), std::uint64_t, std::uint32_t> rest = value;

    Unit* end = buffer;
    if (radix >= 2 && radix <= 36) {
        if constexpr (std::is_signed_v<Integer>) {
            if (value < 0 && radix == kDecimal) {
                *end++ = '-';
                rest = 0 - rest;
            }
        }
        Unit* const first = end;
        do {
            *end++ = kDigits[rest % radix];
            rest /= radix;
        } while (rest != 0);
        std::reverse(first, end);
    }
    *end = 0;
    return static_cast<int>(end - buffer);
}

constexpr int WriteInt64Narrow(char* buffer, std::uint64_t value, int radix) {
    return WriteDigits(buffer, value, radix);
}

// Decimal; returns the position after the terminator.
constexpr wchar_t* WriteDigits(wchar_t* buffer, std::uint64_t value) {
    return buffer + WriteDigits(buffer, value, kDecimal) + 1;
}

}  // namespace MorlundS301
