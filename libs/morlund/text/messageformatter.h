// Builds the library's messages: from patterns with numbered placeholders (see messagearguments.h), and
// from printf-style patterns with typed arguments. A placeholder without an argument stays in the text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>

#include "morlund/text/messagearguments.h"
#include "morlund/text/sstringconv.h"

namespace MorlundS301 {

class SDateTime;

class SMessageFormatter {
public:
    explicit SMessageFormatter(const SWCharString& pattern, wchar_t escape = L'%')
        : m_pattern(pattern), m_escape(escape) {}

    // The pattern is one of the resource manager's strings. Defined in system/sresmanager.cpp.
    explicit SMessageFormatter(unsigned resourceNumber, wchar_t escape = L'%');

    // The copy starts without arguments.
    SMessageFormatter(const SMessageFormatter& other)
        : m_resourceNumber(other.m_resourceNumber), m_pattern(other.m_pattern), m_escape(other.m_escape) {}
    SMessageFormatter& operator=(const SMessageFormatter&) = delete;

    // Adds the next argument: a text, a character or a number.
    SMessageFormatter& operator<<(const auto& argument) {
        m_arguments.Add(argument);
        return *this;
    }

    void ResetArguments() { m_arguments.Reset(); }
    int GetArgumentCount() const { return m_arguments.GetCount(); }
    SWCharString Format() const { return m_arguments.FillIn(m_pattern, m_escape, std::identity()); }

    static int DigitValue(wchar_t character) { return MessageArguments::DigitValue(character); }

private:
    MessageArguments m_arguments;
    unsigned m_resourceNumber = 0;  // of the pattern, if it came from a resource
    SWCharString m_pattern;
    wchar_t m_escape;
};

// One argument of FormatString, as text. An absent argument ends the list.
class FormatArg {
public:
    FormatArg() : m_absent(true) {}
    FormatArg(const SString<WideCharTraits>& text) : m_text(text) {}
    FormatArg(const wchar_t* text) : m_text(text) {}
    FormatArg(const char* nativeText) : m_text(ToWideOrQuestionMark(nativeText)) {}
    FormatArg(wchar_t character) : m_text(character) {}
    FormatArg(WholeNumber auto number) : m_text(SStringConv::ToString(number)) {}
    FormatArg(double number) : m_text(SStringConv::ToString(number, SStringConv::kDefaultPrecision)) {}
    // An address in the upper half stays 32 bits wide: it is no negative number.
    FormatArg(const void* address)
        : m_text(SStringConv::ToString(reinterpret_cast<std::uintptr_t>(address), kHexadecimal)) {}
    FormatArg(bool truth) : m_text(truth ? L"true" : L"false") {}

    // In the local zone. Defined in morlund/time.
    FormatArg(const SDateTime& dateTime);

    SWCharString GetText() const { return m_text; }
    bool IsAbsent() const { return m_absent; }

private:
    SWCharString m_text;
    bool m_absent = false;
};

// Numbers the conversions of a printf-style pattern: "%s = %5.2f" becomes "%1 = %2". A pattern in which a
// '%' and its width are followed by white space or by nothing is returned as it is.
SWCharString ConvertPrintfFormat(const SWCharString& pattern);

namespace detail {
constexpr std::size_t kMaxFormatArgs = 12;
SWCharString FillPrintfPattern(const SWCharString& pattern, std::initializer_list<FormatArg> arguments);
}  // namespace detail

// Fills a printf-style pattern with up to twelve values that FormatArg takes. Only the order of the
// conversions counts, not their widths or letters.
template <class... Args>
SWCharString FormatString(const SWCharString& pattern, const Args&... arguments) {
    static_assert(sizeof...(Args) <= detail::kMaxFormatArgs);
    return detail::FillPrintfPattern(pattern, {FormatArg(arguments)...});
}

template <class... Args>
SWCharString FormatString(const char* nativePattern, const Args&... arguments) {
    return FormatString(ToWideOrQuestionMark(nativePattern), arguments...);
}

// The run-time's wide printf, with '.' as the decimal point. Writes at most `count` units and always ends
// them with a terminator. Returns the length, or a negative number if the text was cut.
int FormatToBuffer(wchar_t* buffer, std::size_t count, const wchar_t* pattern, ...);

}  // namespace MorlundS301
