// The arguments of a message with numbered placeholders, and the filling in of such a message.
//
// A placeholder is the escape character and a number that does not begin with 0. A '^' is dropped, so that
// a digit can follow a placeholder ("%1^0"), and "^^" gives one '^'.
#pragma once

#include <array>
#include <functional>
#include <string_view>

#include "morlund/base/containers.h"
#include "morlund/text/sstring.h"

namespace MorlundS301 {

// The first five arguments, which are all that most messages have, cost no allocation.
class MessageArguments {
public:
    // Gives the text that stands for a placeholder without an argument.
    using UnmatchedHandler = std::function<std::wstring_view(std::wstring_view placeholder)>;

    void Add(const SWCharString& text);
    void Add(wchar_t character);
    void Add(int number) { Add(long{number}); }
    void Add(unsigned int number) { Add(static_cast<unsigned long>(number)); }
    void Add(long number);
    void Add(unsigned long number);

    // Among the first five as "%g", later with six decimals.
    void Add(double number);

    int GetCount() const { return m_count; }
    void Reset();

    SWCharString FillIn(const SWCharString& pattern, wchar_t escape, const UnmatchedHandler& unmatched) const;

    // The distance of a digit from '0'; -1 for anything else.
    static int DigitValue(wchar_t character);

private:
    static constexpr int kInlineArguments = 5;
    static constexpr int kFirstOverflowCapacity = 15;
    using NumberText = std::array<wchar_t, 20>;

    // The text counts only while the number is empty.
    struct InlineArgument {
        SWCharString text;
        NumberText number{};
    };

    void AddNumber(const NumberText& number);
    std::wstring_view GetArgument(int number) const;

    std::array<InlineArgument, kInlineArguments> m_inline;
    SIArray<SWCharString> m_overflow;
    int m_count = 0;
};

}  // namespace MorlundS301
