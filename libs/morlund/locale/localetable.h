// The constant table of languages and their countries, by which LCIDs and locale names find each other.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string_view>

namespace MorlundS301 {

struct LocaleTableRow {
    static constexpr int kTraditionalChinese = 14;
    static constexpr int kSimplifiedChinese = 15;

    // A language in lower case, a country in upper case.
    wchar_t code[3];
    LANGID lcid;
    std::uint8_t localeClass;

    // A language's rows with a country code; there are none while first > last.
    std::uint8_t firstCountry = 1;
    std::uint8_t lastCountry = 0;

    // A language's slots in the index, one for each sub-language from 0 on.
    std::uint8_t subStart = 0;
    std::uint8_t subCount = 0;

    constexpr bool HasCountryCode() const { return code[0] >= L'A' && code[0] <= L'Z'; }
};

// Each gives null if there is no such row.
const LocaleTableRow* LanguageRowOf(LCID lcid);
const LocaleTableRow* LanguageRowNamed(std::wstring_view code);
const LocaleTableRow* CountryRowOf(const LocaleTableRow& language, LCID lcid);
const LocaleTableRow* CountryRowNamed(const LocaleTableRow& language, std::wstring_view code);

}  // namespace MorlundS301
