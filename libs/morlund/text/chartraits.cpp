#include "morlund/text/chartraits.h"

#include <mbstring.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <cwchar>
#include <cwctype>

#include "morlund/base/check.h"

namespace MorlundS301 {
namespace {

int Sign(int order) {
    return (order > 0) - (order < 0);
}

// The locale's order, or the plain one where the run-time cannot collate.
template <class Unit>
int Collate(const Unit* a, const Unit* b, int (*collate)(const Unit*, const Unit*),
            int (*fallback)(const Unit*, const Unit*)) {
    const int order = collate(a, b);
    return order != _NLSCMPERROR ? order : fallback(a, b);
}

const unsigned char* Bytes(const char* text) {
    return reinterpret_cast<const unsigned char*>(text);
}

}  // namespace

WideCharTraits WideCharTraits::toUpper() const {
    return static_cast<wchar_t>(std::towupper(unit()));
}

WideCharTraits WideCharTraits::toLower() const {
    return static_cast<wchar_t>(std::towlower(unit()));
}

int WideCharTraits::compare(const wchar_t* a, const wchar_t* b) {
    return Collate(a, b, std::wcscoll, std::wcscmp);
}

int WideCharTraits::compareNoCase(const wchar_t* a, const wchar_t* b) {
    return Sign(Collate(a, b, _wcsicoll, _wcsicmp));
}

int WideCharTraits::compareOrdinal(const wchar_t* a, const wchar_t* b) {
    return std::wcscmp(a, b);
}

const wchar_t* WideCharTraits::find(const wchar_t* text, const wchar_t* wanted) {
    return std::wcsstr(text, wanted);
}

std::wstring WideCharTraits::inCase(std::wstring text, LetterCase letterCase) {
    (letterCase == LetterCase::Upper ? _wcsupr : _wcslwr)(text.data());
    return text;
}

MbcsCharTraits::MbcsCharTraits(wchar_t unit) {
    if (WideCharToNative(m_units.data(), unit) < 0)
        m_units = {};
}

MbcsCharTraits MbcsCharTraits::at(const char* position) {
    MbcsCharTraits character;
    std::copy_n(position, std::clamp(NativeCharSize(position), 1, kMaxUnits), character.m_units.begin());
    return character;
}

WideCharTraits MbcsCharTraits::wide() const {
    wchar_t unit;
    return NativeCharToWide(&unit, units()) > 0 ? unit : L'\0';
}

MbcsCharTraits MbcsCharTraits::mappedBy(bool (*map)(char*, unsigned, unsigned*)) const {
    MbcsCharTraits mapped = *this;
    return map(mapped.m_units.data(), kMaxUnits, nullptr) ? at(mapped.units()) : MbcsCharTraits();
}

int MbcsCharTraits::compare(const char* a, const char* b) {
    return Collate(Bytes(a), Bytes(b), _mbscoll, _mbscmp);
}

int MbcsCharTraits::compareNoCase(const char* a, const char* b) {
    const int order = _mbsicoll(Bytes(a), Bytes(b));
    return Sign(order != _NLSCMPERROR ? order : _stricmp(a, b));
}

int MbcsCharTraits::compareOrdinal(const char* a, const char* b) {
    return Sign(std::strcmp(a, b));
}

// A match must begin where a character begins, which not every _mbsstr sees to.
const char* MbcsCharTraits::find(const char* text, const char* wanted) {
    const std::size_t length = std::strlen(wanted);
    for (; std::strncmp(text, wanted, length) != 0; text += std::max(NativeCharSize(text), 1)) {
        if (*text == '\0')
            return nullptr;
    }
    return text;
}

std::string MbcsCharTraits::inCase(const std::string& text, LetterCase letterCase) {
    const bool upper = letterCase == LetterCase::Upper;
    std::string result;
    for (const char* position = text.c_str(); *position;) {
        const MbcsCharTraits character = at(position);
        position += std::max(character.size(), 1);

        MbcsCharTraits mapped = upper ? character.toUpper() : character.toLower();
        if (mapped.unit() == 0) {
            MORLUND_REPORT(upper ? "MakeUpperCaseChar(dest, strSize - (dest - s), &charSize)"
                                 : "MakeLowerCaseChar(dest, strSize - (dest - s), &charSize)");
            mapped = character;
        }
        result.append(mapped.units(), std::max(mapped.size(), 1));
    }
    return result;
}

bool AsciiCharTraits::isUpper() const {
    return std::isupper(code());
}

bool AsciiCharTraits::isLower() const {
    return std::islower(code());
}

bool AsciiCharTraits::isAlpha() const {
    return std::isalpha(code());
}

bool AsciiCharTraits::isDigit() const {
    return std::isdigit(code());
}

bool AsciiCharTraits::isSpace() const {
    return std::isspace(code());
}

AsciiCharTraits AsciiCharTraits::toUpper() const {
    return static_cast<char>(std::toupper(code()));
}

AsciiCharTraits AsciiCharTraits::toLower() const {
    return static_cast<char>(std::tolower(code()));
}

int AsciiCharTraits::compareNoCase(const char* a, const char* b) {
    return _stricmp(a, b);
}

std::string AsciiCharTraits::inCase(std::string text, LetterCase letterCase) {
    for (char& byte : text) {
        const AsciiCharTraits character = byte;
        byte = (letterCase == LetterCase::Upper ? character.toUpper() : character.toLower()).unit();
    }
    return text;
}

}  // namespace MorlundS301
