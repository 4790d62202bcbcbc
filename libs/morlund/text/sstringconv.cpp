#include "morlund/text/sstringconv.h"

#include <array>
#include <charconv>
#include <cmath>
#include <string>

#include "morlund/base/check.h"

namespace MorlundS301 {
namespace {

template <int Count>
std::array<SWCharString, Count> NumberStrings(const SWCharString& prefix) {
    std::array<SWCharString, Count> strings;
    for (int number = 0; number < Count; ++number)
        strings[number] = prefix + SStringConv::ToString(number);
    return strings;
}

template <std::size_t Count>
const SWCharString& Entry(const std::array<SWCharString, Count>& strings, int number) {
    static const SWCharString none;
    if (!MORLUND_CHECK(number >= 0 && number < static_cast<int>(Count)))
        return none;
    return strings[number];
}

}  // namespace

SWCharString SStringConv::ToString(double value, int precision) {
    if (precision < 0)
        precision = kDefaultPrecision;
    std::string text(std::size_t{kMaxDoubleText} + precision, '\0');
    char* end =
        std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed, precision).ptr;
    if (precision == 0 && std::isfinite(value))
        *end++ = '.';

    SWCharString result;
    result.append(text.data(), end - text.data());
    return result;
}

int SStringConv::ToString(wchar_t* buffer, double value, int precision) {
    const int length = ToString(value, precision).view().copy(buffer, kMaxDoubleText - 1);
    buffer[length] = L'\0';
    return length;
}

int SStringConv::ToHexString(wchar_t* buffer, int value) {
    return ToString(buffer, std::int64_t{value}, kHexadecimal);
}

SWCharString SStringConv::ToHexString(int value) {
    return ToString(std::int64_t{value}, kHexadecimal);
}

const SWCharString& GetNumberString(int number) {
    static const auto strings = NumberStrings<100>(L"");
    return Entry(strings, number);
}

const SWCharString& GetPaddedNumberString(int number) {
    static const auto strings = NumberStrings<10>(L"0");
    return Entry(strings, number);
}

}  // namespace MorlundS301
