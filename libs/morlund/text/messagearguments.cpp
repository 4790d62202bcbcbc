#include "morlund/text/messagearguments.h"

#include <algorithm>
#include <charconv>
#include <climits>

#include "morlund/text/sstringconv.h"

namespace MorlundS301 {
namespace {

constexpr wchar_t kQuote = L'^';
constexpr unsigned kTypicalMessageLength = 1024;

bool StartsNumber(wchar_t character) {
    const int value = MessageArguments::DigitValue(character);
    return value >= 1 && value <= 9;
}

// Moves `position` past the digits. A number that is too large for an int matches no argument anyway.
int TakeNumber(const wchar_t*& position) {
    std::int64_t number = 0;
    for (int digit; (digit = MessageArguments::DigitValue(*position)) >= 0; ++position)
        number = std::min<std::int64_t>(number * kDecimal + digit, INT_MAX);
    return static_cast<int>(number);
}

}  // namespace

void MessageArguments::Add(const SWCharString& text) {
    if (m_count < kInlineArguments) {
        m_inline[m_count] = {.text = text};
    } else {
        const int index = m_count - kInlineArguments;
        if (index == m_overflow.GetSize()) {
            const int capacity = std::max(kFirstOverflowCapacity, 2 * index);
            m_overflow.SetSize(capacity, capacity);
        }
        m_overflow.SetAt(index, text);
    }
    ++m_count;
}

void MessageArguments::AddNumber(const NumberText& number) {
    if (m_count < kInlineArguments)
        m_inline[m_count++] = {.text = {}, .number = number};
    else
        Add(SWCharString(number.data()));
}

void MessageArguments::Add(wchar_t character) {
    AddNumber({character});
}

void MessageArguments::Add(long number) {
    NumberText text;
    SStringConv::ToString(text.data(), number);
    AddNumber(text);
}

void MessageArguments::Add(unsigned long number) {
    NumberText text;
    SStringConv::ToString(text.data(), number);
    AddNumber(text);
}

void MessageArguments::Add(double number) {
    if (m_count >= kInlineArguments)
        return Add(SStringConv::ToString(number, SStringConv::kDefaultPrecision));

    NumberText text{};
    std::array<char, text.size()> narrow{};
    std::to_chars(narrow.begin(), narrow.end() - 1, number, std::chars_format::general,
                  SStringConv::kDefaultPrecision);
    std::ranges::copy(narrow, text.begin());
    AddNumber(text);
}

void MessageArguments::Reset() {
    m_count = 0;
    m_overflow.RemoveAll();
}

std::wstring_view MessageArguments::GetArgument(int number) const {
    if (number > kInlineArguments)
        return m_overflow.ElementAt(number - kInlineArguments - 1).view();
    const InlineArgument& argument = m_inline[number - 1];
    return argument.number[0] != 0 ? argument.number.data() : argument.text.view();
}

SWCharString MessageArguments::FillIn(const SWCharString& pattern, wchar_t escape,
                                      const UnmatchedHandler& unmatched) const {
    SWCharString result;
    result.reserve(kTypicalMessageLength);
    for (const wchar_t* position = pattern.getString(); *position;) {
        const wchar_t* const start = position++;
        if (*start == kQuote) {
            if (*position == kQuote)
                result += *position++;
        } else if (*start == escape && StartsNumber(*position)) {
            const int number = TakeNumber(position);
            result += number <= m_count ? GetArgument(number) : unmatched({start, position});
        } else {
            result += *start;
            // What follows an escape has no meaning of its own: "%%1" holds no placeholder.
            if (*start == escape && *position)
                result += *position++;
        }
    }
    return result;
}

int MessageArguments::DigitValue(wchar_t character) {
    return IsWideDigit(character) ? character - L'0' : -1;
}

}  // namespace MorlundS301
