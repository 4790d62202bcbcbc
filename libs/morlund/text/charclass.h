// The classes of UTF-16 units: the run-time answers for ASCII, a table of our own for the rest.
#pragma once

namespace MorlundS301 {

enum CharClass : unsigned {
    kClassAlpha = 1,
    kClassLower = 2,
    kClassUpper = 4,
    kClassSpace = 8,
    kClassPunct = 16,
    kClassDigit = 32,
};

// Whether the table gives the unit any of the classes. The table holds no ASCII.
bool HasWideClass(wchar_t unit, unsigned classes);

bool IsWideAlpha(wchar_t unit);
bool IsWideLower(wchar_t unit);
bool IsWideUpper(wchar_t unit);
bool IsWideSpace(wchar_t unit);
bool IsWidePunct(wchar_t unit);
bool IsWideDigit(wchar_t unit);

constexpr bool IsAscii(wchar_t unit) {
    return unit < 0x80;
}

// Space, tab and the ideographic space.
constexpr bool IsWideBlank(wchar_t unit) {
    return unit == L' ' || unit == L'\t' || unit == L'\u3000';
}

}  // namespace MorlundS301
