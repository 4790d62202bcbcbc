// Neutral number text: an optional '-', digits, and optionally '.' and more digits. It is the form in which
// numbers travel between the prompt and its host.
#pragma once

#include <concepts>
#include <cstdint>
#include <limits>
#include <span>
#include <string_view>
#include <type_traits>

#include "morlund/text/digits.h"
#include "morlund/text/sstring.h"

namespace MorlundS301 {

// By repeated squaring; a negative power gives the reciprocal.
double PowerOf(double base, int power);

// Reads the decimal number at the start of a text as the double nearest to it, whatever the run-time's
// locale. Blanks, '+' and an exponent are allowed. Returns the position after the number and any blanks that
// follow it, or null if there is no number or it is too large. `value` is written only on success.
const wchar_t* ScanDecimalText(const wchar_t* text, double& value);
const char* ScanDecimalText(const char* text, double& value);

// Adds one to the digit at `position` and carries to the left, passing over what is no digit.
// False if the carry runs past the first unit.
bool RoundUpDigits(wchar_t* digits, int position);

namespace NeutralString {

// A terminated text of either width, for the parsers to read.
class Text {
public:
    Text(const wchar_t* text) : m_wide(text ? text : L"") {}
    Text(const char* text) : m_narrow(text ? text : "") {}

    template <class Traits>
    Text(const SString<Traits>& text) : Text(text.getString()) {}

    auto visit(auto reader) const { return m_wide ? reader(m_wide) : reader(m_narrow); }

private:
    const wchar_t* m_wide = nullptr;
    const char* m_narrow = nullptr;
};

// What follows the number is not looked at. `value` is written only on success.
bool ToNumber(Text text, double& value);

// A value that has no float, being beyond its range, is refused as one beyond the range of a double is.
bool ToNumber(Text text, float& value);

namespace detail {

struct IntegerRules {
    std::uint64_t maximum;
    std::uint64_t maximumByRadix;
    int radix;
    bool allowNegative;
};

// `value` receives the number in two's complement, or 0 on failure.
bool ParseInteger(Text text, const IntegerRules& rules, std::uint64_t& value);
bool ParseInteger(const char* begin, const char* end, const IntegerRules& rules, std::uint64_t& value);

}  // namespace detail

// Reads an integer. A '.' or a space ends it early, so that "12.9" is 12 and an empty text 0; in radix 16 an
// 'x' is passed over. Anything else that is no digit fails, as does a magnitude above `maximum` (one more for
// a negative number); `value` is then 0. The minimum is not used.
template <std::integral T>
struct IntegerParser {
    bool operator()(Text text, T& value, T /*minimum*/, T maximum, T maximumByRadix, int radix,
                    bool allowNegative) const {
        return Parse(value, Rules(maximum, maximumByRadix, radix, allowNegative), text);
    }

    // Within the limits of the type.
    bool operator()(Text text, T& value, int radix = kDecimal) const {
        constexpr T kMaximum = std::numeric_limits<T>::max();
        return (*this)(text, value, 0, kMaximum, radix > 0 ? kMaximum / radix : 0, radix,
                       std::is_signed_v<T>);
    }

    // In a range only a '.' ends the number early, and an 'x' is not passed over.
    bool operator()(const char* begin, const char* end, T& value, T /*minimum*/, T maximum, T maximumByRadix,
                    int radix, bool allowNegative) const {
        return Parse(value, Rules(maximum, maximumByRadix, radix, allowNegative), begin, end);
    }

private:
    static detail::IntegerRules Rules(T maximum, T maximumByRadix, int radix, bool allowNegative) {
        return {static_cast<std::uint64_t>(maximum), static_cast<std::uint64_t>(maximumByRadix), radix,
                allowNegative};
    }

    static bool Parse(T& value, const detail::IntegerRules& rules, auto... text) {
        std::uint64_t bits;
        const bool parsed = detail::ParseInteger(text..., rules, bits);
        value = static_cast<T>(bits);
        return parsed;
    }
};

inline constexpr IntegerParser<signed char> ToChar;
inline constexpr IntegerParser<unsigned char> ToUChar;
inline constexpr IntegerParser<short> ToShort;
inline constexpr IntegerParser<unsigned short> ToUShort;
inline constexpr IntegerParser<int> ToInt;
inline constexpr IntegerParser<unsigned int> ToUInt;
inline constexpr IntegerParser<long> ToLong;
inline constexpr IntegerParser<unsigned long> ToULong;
inline constexpr IntegerParser<std::int64_t> ToInt64;
inline constexpr IntegerParser<std::uint64_t> ToUInt64;

// A value that is not finite is written as "inf" or "nan", which the parsers refuse.

// With exactly `nDecimals` decimals, of which no more than fifteen significant digits are written.
SWCharString FromDouble(double value, int nDecimals);
// The same written in `room`, for a caller that only reads it. Empty where the value is not finite, or where
// its text and two more units do not fit; a room of kUsualDoubleRoom units holds most numbers.
inline constexpr std::size_t kUsualDoubleRoom = 64;
std::wstring_view FromDouble(double value, int nDecimals, std::span<wchar_t> room);

// The text that reads back as the same double. Below 2^63 it is the whole part in full and the fewest
// decimals that do, without trailing zeros; a larger number has the fewest significant digits that do, zeros
// up to the point, and fifteen zero decimals. Returns the length. The longest text is that of a small
// negative number: '-', "0." and 324 decimals.
constexpr int kMaxNumberText = 1 + 2 + 324 + 1;
int FromNumber(wchar_t* buffer, double value);
SWCharString NumberToString(double value);

}  // namespace NeutralString
}  // namespace MorlundS301
