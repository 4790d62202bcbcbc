#include "morlund/text/neutralstr.h"

#include <algorithm>
#include <array>
#include <cfloat>
#include <charconv>
#include <climits>
#include <cmath>
#include <span>

#include "morlund/base/badallocation.h"
#include "morlund/base/check.h"
#include "morlund/base/owner.h"
#include "morlund/text/sstringconv.h"

namespace MorlundS301 {
namespace {

constexpr int kMaxExponent = DBL_MAX_10_EXP;
constexpr int kWrittenDigits = 15;

// Reading decimal text

// The significant digits of a number, and the power of ten at which the first of them stands. Its value is
// the double nearest to the decimal number, as the standard library's exact reader finds it.
class Mantissa {
public:
    void AddIntegerDigit(int digit) {
        if (Keep(digit))
            ++m_firstPower;
    }

    void AddFractionDigit(int digit) {
        if (!Keep(digit))
            --m_firstPower;
    }

    // Infinite if the number is too large.
    double TimesTenToThe(std::int64_t exponent) const {
        int count = m_count;
        while (!m_beyondKept && count > 0 && m_digits[count - 1] == '0')
            --count;
        if (count == 0)
            return 0.0;

        const std::int64_t firstPower = m_firstPower + exponent;
        if (firstPower > kMaxExponent)
            return HUGE_VAL;
        if (firstPower < kBelowHalfTheLeast)
            return 0.0;

        // A 1 after the kept digits stands for those that were not kept, which are not all zeros. For a few
        // digits the standard library's reader takes a quick path that multiplies doubles in the x87 unit,
        // which rounds twice where its precision is extended, as it is under Wine: 631543483e15 comes out one
        // unit high. Zeros up to twenty digits keep the reader on its exact path.
        char text[kKeptDigits + 1 + kExactPathDigits + kMaxIntegerText];
        char* end = std::copy_n(m_digits.data(), count, text);
        if (m_beyondKept)
            *end++ = '1';
        end = std::fill_n(end, std::max<int>(kExactPathDigits - (end - text), 0), '0');
        const int digitCount = end - text;
        *end++ = 'e';
        end = std::to_chars(end, std::end(text), firstPower - digitCount + 1).ptr;

        double value;
        if (std::from_chars(text, end, value).ec == std::errc::result_out_of_range)
            return firstPower < 0 ? 0.0 : HUGE_VAL;
        return value;
    }

private:
    // More than the 768 significant digits that can decide how a double rounds. Beyond them only whether a
    // digit is zero counts.
    static constexpr int kKeptDigits = 800;
    static constexpr int kExactPathDigits = 20;
    // A number whose first digit stands lower than this is below half the least double, 4.9e-324, and so
    // rounds to 0.
    static constexpr int kBelowHalfTheLeast = -324;

    // False for a leading zero.
    bool Keep(int digit) {
        if (m_count == 0 && digit == 0)
            return false;
        if (m_count < kKeptDigits)
            m_digits[m_count++] = '0' + digit;
        else
            m_beyondKept |= digit != 0;
        return true;
    }

    std::array<char, kKeptDigits> m_digits;
    int m_count = 0;
    bool m_beyondKept = false;
    std::int64_t m_firstPower = -1;
};

template <class Traits>
class DecimalScanner {
public:
    using Unit = typename Traits::Unit;

    explicit DecimalScanner(const Unit* text) : m_position(text) {}

    const Unit* Scan(double& value) {
        const bool negative = TakeSign();
        if (!Peek().isDecimalDigit() && !(Peek().isDecimalPoint() && Peek(1).isDecimalDigit()))
            return nullptr;

        const Mantissa mantissa = TakeMantissa();
        std::int64_t exponent = 0;
        if (Peek().isExponentMark() && !TakeExponent(exponent))
            return nullptr;

        const double magnitude = mantissa.TimesTenToThe(exponent);
        if (!std::isfinite(magnitude))
            return nullptr;
        value = negative ? -magnitude : magnitude;
        return m_position;
    }

private:
    Traits Peek(int ahead = 0) const { return m_position[ahead]; }
    Traits Take() { return *m_position++; }

    void SkipBlanks() {
        while (Peek().isBlank())
            Take();
    }

    // True for a minus.
    bool TakeSign() {
        SkipBlanks();
        const bool negative = Peek().isMinus();
        if (negative || Peek().isPlus())
            Take();
        SkipBlanks();
        return negative;
    }

    Mantissa TakeMantissa() {
        Mantissa mantissa;
        while (Peek().isDecimalDigit())
            mantissa.AddIntegerDigit(Take().digitValue());
        if (Peek().isDecimalPoint()) {
            Take();
            while (Peek().isDecimalDigit())
                mantissa.AddFractionDigit(Take().digitValue());
        }
        SkipBlanks();
        return mantissa;
    }

    bool TakeExponent(std::int64_t& exponent) {
        Take();
        const bool negative = TakeSign();
        if (!Peek().isDecimalDigit())
            return false;
        // No text has digits enough to make up for an exponent that has reached the cap.
        while (Peek().isDecimalDigit())
            exponent = std::min<std::int64_t>(exponent * kDecimal + Take().digitValue(), UINT32_MAX);
        exponent = negative ? -exponent : exponent;
        SkipBlanks();
        return true;
    }

    const Unit* m_position;
};

// Reading integers

using NeutralString::detail::IntegerRules;

enum class IntegerSyntax { Lenient, Strict };

// Not below any radix for a unit that is no digit.
int DigitValue(int unit) {
    if (unit >= '0' && unit <= '9')
        return unit - '0';
    if (unit >= 'A' && unit <= 'Z')
        return unit - 'A' + kDecimal;
    if (unit >= 'a' && unit <= 'z')
        return unit - 'a' + kDecimal;
    return INT_MAX;
}

template <class Unit>
bool ReadInteger(std::basic_string_view<Unit> text, const IntegerRules& rules, IntegerSyntax syntax,
                 std::uint64_t& value) {
    value = 0;
    const bool negative = text.starts_with('-');
    if (negative && !rules.allowNegative)
        return false;

    const bool lenient = syntax == IntegerSyntax::Lenient;
    std::uint64_t magnitude = 0;
    for (const Unit unit : text.substr(negative)) {
        if (unit == '.' || (lenient && unit == ' '))
            break;
        if (lenient && rules.radix == kHexadecimal && (unit == 'x' || unit == 'X'))
            continue;

        const int digit = DigitValue(unit);
        if (digit >= rules.radix || magnitude > rules.maximumByRadix + negative ||
            __builtin_mul_overflow(magnitude, rules.radix, &magnitude) ||
            __builtin_add_overflow(magnitude, digit, &magnitude) ||
            (magnitude > rules.maximum && magnitude - negative > rules.maximum))
            return false;
    }
    value = negative ? 0 - magnitude : magnitude;
    return true;
}

// Writing

// The digits of a whole number. Dividing by powers of ten would miscount them once the powers are inexact.
// Below 2^64 the number is exactly an integer of 64 bits, whose digits are quicker to write.
class IntegerDigits {
public:
    explicit IntegerDigits(double whole)
        : m_count((whole < 0x1p64
                       ? std::to_chars(m_digits, std::end(m_digits), static_cast<std::uint64_t>(whole))
                       : std::to_chars(m_digits, std::end(m_digits), whole, std::chars_format::fixed, 0))
                      .ptr -
                  m_digits) {}

    std::string_view view() const { return {m_digits, m_count}; }

private:
    char m_digits[kMaxExponent + 1];
    std::size_t m_count;
};

// Writes up to `nDecimals` digits of a fraction, and stops after `significant` of them. Returns the position
// after the last, and leaves in `fraction` what was not written.
wchar_t* WriteFraction(wchar_t* out, double& fraction, int nDecimals, int significant, bool zerosCount) {
    for (; nDecimals > 0 && significant > 0; --nDecimals) {
        fraction *= kDecimal;
        const int digit = static_cast<int>(fraction);
        fraction -= digit;
        *out++ = L'0' + digit;
        zerosCount |= digit != 0;
        significant -= zerosCount;
    }
    return out;
}

// Fills a text of zeros and a point with the magnitude's digits. False if rounding carries out of them.
bool FillDigits(wchar_t* text, std::string_view integer, double fraction, int nDecimals) {
    const int nInt = integer.size();
    wchar_t* end = std::ranges::copy(integer.substr(0, kWrittenDigits), text).out;

    bool roundUp;
    if (nInt > kWrittenDigits) {
        roundUp = integer[kWrittenDigits] >= '5';
    } else if (nInt == kWrittenDigits) {
        roundUp = fraction >= 0.5;
    } else if (nDecimals == 0) {
        roundUp = fraction > 0.5;
    } else {
        const bool hasInteger = integer != "0";
        end =
            WriteFraction(end + 1, fraction, nDecimals, kWrittenDigits - (hasInteger ? nInt : 0), hasInteger);
        roundUp = fraction >= 0.5;
    }
    return !roundUp || RoundUpDigits(text, end - text - 1);
}

// The fewest significant digits that read back as the same double, zeros up to the point, and zero decimals.
wchar_t* WriteLargeWholeNumber(wchar_t* out, double magnitude) {
    char text[kMaxIntegerText];
    const char* const end = std::to_chars(text, std::end(text), magnitude, std::chars_format::scientific).ptr;
    const char* const mark = std::find(static_cast<const char*>(text), end, 'e');
    int exponent = 0;
    std::from_chars(mark + 1 + (mark[1] == '+'), end, exponent);

    std::string_view significant(text, mark);
    for (int place = exponent; place >= 0; --place) {
        if (significant.starts_with('.'))
            significant.remove_prefix(1);
        *out++ = significant.empty() ? L'0' : significant.front();
        significant.remove_prefix(!significant.empty());
    }
    *out++ = L'.';
    return std::fill_n(out, kWrittenDigits, L'0');
}

}  // namespace

double PowerOf(double base, int power) {
    double result = 1.0;
    for (unsigned rest = power < 0 ? 0u - power : power; rest != 0; rest /= 2, base *= base) {
        if (rest % 2 != 0)
            result *= base;
    }
    return power < 0 ? 1.0 / result : result;
}

const wchar_t* ScanDecimalText(const wchar_t* text, double& value) {
    return DecimalScanner<WideCharTraits>(text).Scan(value);
}

const char* ScanDecimalText(const char* text, double& value) {
    return DecimalScanner<AsciiCharTraits>(text).Scan(value);
}

bool RoundUpDigits(wchar_t* digits, int position) {
    for (; position >= 0; --position) {
        wchar_t& digit = digits[position];
        if (digit == L'9') {
            digit = L'0';
        } else if (WideCharTraits(digit).isDecimalDigit()) {
            ++digit;
            return true;
        }
    }
    return false;
}

namespace NeutralString {

bool ToNumber(Text text, double& value) {
    return text.visit([&](auto units) { return ScanDecimalText(units, value) != nullptr; });
}

bool ToNumber(Text text, float& value) {
    double exact;
    if (!ToNumber(text, exact) || !std::isfinite(static_cast<float>(exact)))
        return false;
    value = static_cast<float>(exact);
    return true;
}

bool detail::ParseInteger(Text text, const IntegerRules& rules, std::uint64_t& value) {
    return text.visit([&](auto units) {
        return ReadInteger(std::basic_string_view(units), rules, IntegerSyntax::Lenient, value);
    });
}

bool detail::ParseInteger(const char* begin, const char* end, const IntegerRules& rules,
                          std::uint64_t& value) {
    return ReadInteger(std::string_view(begin, end), rules, IntegerSyntax::Strict, value);
}

// Room before the digits for a sign and a 1 that rounding carries out of them.
constexpr std::size_t kLead = 2;

std::wstring_view FromDouble(double value, int nDecimals, std::span<wchar_t> room) {
    if (!std::isfinite(value))
        return {};
    nDecimals = std::max(nDecimals, 0);

    double whole;
    const double fraction = std::modf(std::fabs(value), &whole);
    const IntegerDigits integer(whole);
    const std::size_t nInt = integer.view().size();
    const std::size_t length = nDecimals > 0 ? nInt + 1 + nDecimals : nInt;
    if (length > room.size() - std::min(room.size(), kLead))
        return {};

    wchar_t* const digits = room.data() + kLead;
    std::fill_n(digits, length, L'0');
    if (nDecimals > 0)
        digits[nInt] = L'.';

    wchar_t* start = digits;
    if (!FillDigits(digits, integer.view(), fraction, nDecimals))
        *--start = L'1';
    if (value < 0)
        *--start = L'-';
    return {start, digits + length};
}

// Most numbers fit on the stack.
SWCharString FromDouble(double value, int nDecimals) {
    if (!std::isfinite(value))
        return SStringConv::ToString(value, 0);
    std::array<wchar_t, kUsualDoubleRoom> local;
    if (const std::wstring_view text = FromDouble(value, nDecimals, local); !text.empty())
        return SWCharString(text);

    double whole;
    std::modf(std::fabs(value), &whole);
    const std::size_t length = IntegerDigits(whole).view().size() + 1 + std::max(nDecimals, 0);
    const MallocPtr<wchar_t> temp(static_cast<wchar_t*>(std::calloc(kLead + length, sizeof(wchar_t))));
    if (!MORLUND_CHECK(temp))
        throw BadAllocation();
    return SWCharString(FromDouble(value, nDecimals, {temp.get(), kLead + length}));
}

// Below 2^63 the whole part is written in full, as the fixed form has it, and a fraction with the fewest
// decimals that read back as the same double. Those are fifteen significant digits or fewer wherever they
// suffice, and sixteen or seventeen where fifteen would stand for another number.
int FromNumber(wchar_t* buffer, double value) {
    if (!std::isfinite(value))
        return CopyWide(FromDouble(value, kWrittenDigits).getString(), buffer, kMaxNumberText);

    wchar_t* out = buffer;
    if (value < 0)
        *out++ = L'-';
    const double magnitude = std::fabs(value);
    if (value >= -0x1p63 && value < 0x1p63) {
        char digits[kMaxNumberText];
        const char* const end =
            std::to_chars(digits, std::end(digits), magnitude, std::chars_format::fixed).ptr;
        out = std::copy(static_cast<const char*>(digits), end, out);
    } else {
        out = WriteLargeWholeNumber(out, magnitude);
    }
    *out = L'\0';
    return out - buffer;
}

SWCharString NumberToString(double value) {
    wchar_t text[kMaxNumberText];
    FromNumber(text, value);
    return text;
}

}  // namespace NeutralString
}  // namespace MorlundS301
