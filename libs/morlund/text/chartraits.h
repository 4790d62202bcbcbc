// The three character types of the string template. A value is one character; the static members are the
// operations on whole terminated texts that depend on the encoding.
#pragma once

#include <array>
#include <string>

#include "morlund/text/charclass.h"
#include "morlund/text/nativetext.h"

namespace MorlundS301 {

enum class LetterCase { Lower, Upper };

// A character of at most MaxUnits units, with what number text needs to know of it.
template <class UnitType, int MaxUnits>
class BasicCharacter {
public:
    using Unit = UnitType;
    static constexpr int kMaxUnits = MaxUnits;

    constexpr BasicCharacter(Unit unit = 0) : m_units{unit} {}

    constexpr Unit unit() const { return m_units[0]; }
    constexpr const Unit* units() const { return m_units.data(); }
    constexpr bool operator==(const BasicCharacter&) const = default;

    constexpr bool isMinus() const { return unit() == '-'; }
    constexpr bool isPlus() const { return unit() == '+'; }
    constexpr bool isDecimalPoint() const { return unit() == '.'; }
    constexpr bool isExponentMark() const { return unit() == 'E' || unit() == 'e'; }
    constexpr bool isDecimalDigit() const { return unit() >= '0' && unit() <= '9'; }
    constexpr int digitValue() const { return unit() - '0'; }

protected:
    std::array<Unit, MaxUnits> m_units;
};

// One UTF-16 unit.
class WideCharTraits : public BasicCharacter<wchar_t, 1> {
public:
    using BasicCharacter::BasicCharacter;

    static constexpr WideCharTraits at(const wchar_t* position) { return *position; }
    static constexpr int size() { return 1; }

    bool isUpper() const { return IsWideUpper(unit()); }
    bool isLower() const { return IsWideLower(unit()); }
    bool isAlpha() const { return IsWideAlpha(unit()); }
    bool isDigit() const { return IsWideDigit(unit()); }
    bool isSpace() const { return IsWideSpace(unit()); }
    bool isBlank() const { return IsWideBlank(unit()); }
    WideCharTraits toUpper() const;
    WideCharTraits toLower() const;

    static int compare(const wchar_t* a, const wchar_t* b);
    static int compareNoCase(const wchar_t* a, const wchar_t* b);
    static int compareOrdinal(const wchar_t* a, const wchar_t* b);
    static const wchar_t* find(const wchar_t* text, const wchar_t* wanted);
    static std::wstring inCase(std::wstring text, LetterCase letterCase);
};

// One character of the native multibyte code page: its bytes, then zeros.
class MbcsCharTraits : public BasicCharacter<char, kMaxNativeCharSize> {
public:
    constexpr MbcsCharTraits(char byte = 0) : BasicCharacter(byte) {}

    // The 0 character if the code page lacks the unit.
    explicit MbcsCharTraits(wchar_t unit);

    // A byte that starts no valid character is taken alone.
    static MbcsCharTraits at(const char* position);

    // In bytes: 0 for the 0 character, -1 for one that is not valid.
    int size() const { return NativeCharSize(units()); }

    bool isUpper() const { return wide().isUpper(); }
    bool isLower() const { return wide().isLower(); }
    bool isAlpha() const { return wide().isAlpha(); }
    bool isDigit() const { return wide().isDigit(); }
    bool isSpace() const { return wide().isSpace(); }
    bool isBlank() const { return wide().isBlank(); }

    // The 0 character if the mapping fails.
    MbcsCharTraits toUpper() const { return mappedBy(MakeUpperCaseChar); }
    MbcsCharTraits toLower() const { return mappedBy(MakeLowerCaseChar); }

    static int compare(const char* a, const char* b);
    static int compareNoCase(const char* a, const char* b);
    static int compareOrdinal(const char* a, const char* b);
    static const char* find(const char* text, const char* wanted);
    static std::string inCase(const std::string& text, LetterCase letterCase);

private:
    // The 0 character, which has no class, if this one does not convert.
    WideCharTraits wide() const;
    MbcsCharTraits mappedBy(bool (*map)(char*, unsigned, unsigned*)) const;
};

// One byte of 7-bit text.
class AsciiCharTraits : public BasicCharacter<char, 1> {
public:
    using BasicCharacter::BasicCharacter;

    static constexpr AsciiCharTraits at(const char* position) { return *position; }
    static constexpr int size() { return 1; }

    bool isUpper() const;
    bool isLower() const;
    bool isAlpha() const;
    bool isDigit() const;
    bool isSpace() const;
    bool isBlank() const { return unit() == ' ' || unit() == '\t'; }
    AsciiCharTraits toUpper() const;
    AsciiCharTraits toLower() const;

    static int compare(const char* a, const char* b) { return compareOrdinal(a, b); }
    static int compareNoCase(const char* a, const char* b);
    static int compareOrdinal(const char* a, const char* b) { return MbcsCharTraits::compareOrdinal(a, b); }
    static const char* find(const char* text, const char* wanted) {
        return MbcsCharTraits::find(text, wanted);
    }
    static std::string inCase(std::string text, LetterCase letterCase);

private:
    unsigned char code() const { return unit(); }
};

}  // namespace MorlundS301
