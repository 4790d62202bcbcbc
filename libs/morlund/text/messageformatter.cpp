#include "morlund/text/messageformatter.h"

#include <clocale>
#include <cstdarg>
#include <cstdio>
#include <string_view>

#include "morlund/base/owner.h"

namespace MorlundS301 {
namespace {

void SkipDigits(const wchar_t*& position) {
    while (IsWideDigit(*position))
        ++position;
}

bool SkipOneOf(const wchar_t*& position, std::wstring_view characters) {
    const bool found = characters.find(*position) != characters.npos;
    position += found;
    return found;
}

// Moves `position` past what follows a '%'. False if that is no conversion.
bool SkipConversion(const wchar_t*& position) {
    SkipDigits(position);
    if (*position == 0 || IsWideSpace(*position))
        return false;
    if (SkipOneOf(position, L"."))
        SkipDigits(position);
    SkipOneOf(position, L"hlL");
    SkipOneOf(position, L"sdipfFeExXougGcn");
    return true;
}

// A '^' is a plain character in a printf pattern, and the formatter would drop it.
SWCharString QuoteCarets(const SWCharString& pattern) {
    if (pattern.find(L'^').atEnd())
        return pattern;
    SWCharString quoted;
    for (const wchar_t* position = pattern.getString(); *position; ++position) {
        quoted += *position;
        if (*position == L'^')
            quoted += L'^';
    }
    return quoted;
}

}  // namespace

SWCharString ConvertPrintfFormat(const SWCharString& pattern) {
    SWCharString converted;
    int number = 0;
    for (const wchar_t* position = pattern.getString(); *position;) {
        converted += *position;
        if (*position++ != L'%')
            continue;
        if (!SkipConversion(position))
            return pattern;
        converted << ++number;
        // A digit of the text must not become a digit of the placeholder.
        if (IsWideDigit(*position))
            converted += L'^';
    }
    return number > 0 ? converted : pattern;
}

SWCharString detail::FillPrintfPattern(const SWCharString& pattern,
                                       std::initializer_list<FormatArg> arguments) {
    SMessageFormatter formatter(ConvertPrintfFormat(QuoteCarets(pattern)));
    for (const FormatArg& argument : arguments) {
        if (argument.IsAbsent())
            break;
        formatter << argument.GetText();
    }
    return formatter.Format();
}

int FormatToBuffer(wchar_t* buffer, std::size_t count, const wchar_t* pattern, ...) {
    if (!buffer || count == 0)
        return -1;

    // The current code page for 8-bit arguments, and the "C" locale for everything else.
    const Owner<_locale_t, _free_locale> locale(_create_locale(LC_CTYPE, std::setlocale(LC_CTYPE, nullptr)));
    std::va_list arguments;
    va_start(arguments, pattern);
    const int length = _vsnwprintf_l(buffer, count - 1, pattern, locale.get(), arguments);
    va_end(arguments);

    buffer[length >= 0 ? length : count - 1] = L'\0';
    return length;
}

}  // namespace MorlundS301
