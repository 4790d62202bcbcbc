// Numbers as plain text. The locale plays no part: the decimal point is always '.'.
#pragma once

#include <concepts>

#include "morlund/text/digits.h"
#include "morlund/text/sstring.h"

namespace MorlundS301 {

// The integer types that are numbers rather than characters or truth values.
template <class T>
concept WholeNumber = std::integral<T> && sizeof(T) > 1 && !std::same_as<T, wchar_t>;

namespace SStringConv {

constexpr int kDefaultPrecision = 6;

// The buffer that the text of a double needs. A precision above 9 can make a longer text, which is cut.
constexpr int kMaxDoubleText = 320;

// The forms that write into a buffer return the length.
int ToString(wchar_t* buffer, WholeNumber auto value, int radix = kDecimal) {
    return WriteDigits(buffer, value, radix);
}

SWCharString ToString(WholeNumber auto value, int radix = kDecimal) {
    wchar_t digits[kMaxIntegerText];
    ToString(digits, value, radix);
    return digits;
}

// As "%#.*f": the point is written even when no decimals follow.
int ToString(wchar_t* buffer, double value, int precision);
SWCharString ToString(double value, int precision);

// A negative value has sixteen digits.
int ToHexString(wchar_t* buffer, int value);
SWCharString ToHexString(int value);

}  // namespace SStringConv

template <std::same_as<wchar_t> Unit>
SWCharString& operator<<(SWCharString& target, Unit character) {
    target += character;
    return target;
}

SWCharString& operator<<(SWCharString& target, WholeNumber auto value) {
    return target << SStringConv::ToString(value);
}

SWCharString& operator<<(SWCharString& target, std::floating_point auto value) {
    return target << SStringConv::ToString(value, SStringConv::kDefaultPrecision);
}

// Texts that are built once for the process: "0" to "99", and "00" to "09". A number outside its table is
// reported and gives the empty text.
const SWCharString& GetNumberString(int number);
const SWCharString& GetPaddedNumberString(int number);

}  // namespace MorlundS301
