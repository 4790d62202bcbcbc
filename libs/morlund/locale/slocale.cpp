// Locale names, and the settings that Windows keeps for a locale.
#include "morlund/locale/slocale.h"

#include <algorithm>
#include <string>

#include "morlund/platform/DllWrap.h"

namespace MorlundS301 {
namespace {

constexpr unsigned kCodeLength = 2;
constexpr LCID kSimplifiedChineseLcid = MAKELANGID(LANG_CHINESE, SUBLANG_CHINESE_SIMPLIFIED);
constexpr LCID kTraditionalChineseLcid = MAKELANGID(LANG_CHINESE, SUBLANG_CHINESE_TRADITIONAL);

namespace Bound {
MORLUND_DLL_FUNCTION(SetThreadLocale);
}
DllWrap<Bound::SetThreadLocale> g_kernel(nullptr, "kernel32.dll");

// Codes are ASCII, and the case rules of the user's language must not touch them.
std::wstring InCase(std::wstring_view code, LetterCase letterCase) {
    const auto [from, to] = letterCase == LetterCase::Upper ? std::pair(L'a', L'A') : std::pair(L'A', L'a');
    std::wstring mapped(code);
    for (wchar_t& unit : mapped) {
        if (unit >= from && unit <= from + (L'z' - L'a'))
            unit += to - from;
    }
    return mapped;
}

bool IsLetterOrDigit(wchar_t unit) {
    return IsWideAlpha(unit) || IsWideDigit(unit);
}

// What follows the language and its separator. Empty where a list of names goes on, as in "en;q=0.8".
std::wstring_view CountryPart(std::wstring_view name) {
    // "en-US" gives "US" and "pt_BR.UTF-8" gives "BR.UTF-8", which the caller cuts to two letters.
    // A mark from this list does not start a country, and neither does the end of the name.
    constexpr std::wstring_view kListMarks = L",;=[]";
    const auto separator = std::ranges::find_if_not(name, IsLetterOrDigit);
    if (separator == name.end() || kListMarks.find(*separator) != kListMarks.npos)
        return {};
    return {separator + 1, name.end()};
}

// The class of the country goes before that of the language. For Chinese this decides: the "zh"
// row has class 1, while 0x0804 leads to the CN row with class 15.
bool HasClass(LCID lcid, int localeClass) {
    lcid = SLocale::Resolve(lcid);
    const LocaleTableRow* language = LanguageRowOf(lcid);
    if (!language)
        return false;
    const LocaleTableRow* country = CountryRowOf(*language, lcid);
    return (country ? country : language)->localeClass == localeClass;
}

// A name whose first two letters are no language, as in "CHS", has no row and is compared with the
// name of the class itself.
bool HasClass(const SWCharString& name, int localeClass, const wchar_t* nameOfClass) {
    const LocaleTableRow* row = SLocale::ParseLocaleName(name);
    return row ? row->localeClass == localeClass : name == nameOfClass;
}

bool IsWrittenInTraditionalChinese(int subLanguage) {
    return subLanguage == SUBLANG_CHINESE_TRADITIONAL || subLanguage == SUBLANG_CHINESE_HONGKONG ||
           subLanguage == SUBLANG_CHINESE_MACAU;
}

SWCharString UserLanguageAbbreviation() {
    wchar_t name[40];
    // The abbreviation has a third letter for the country, as in "ENU"; the first two are the
    // language.
    if (!GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SABBREVLANGNAME, name, std::size(name)))
        return L"en";
    return SWCharString(name).left(kCodeLength);
}

// Keeps the first character alone, so a separator of ". " becomes ".". If Windows gives nothing,
// the check reports it and the result is empty.
SWCharString GetSeparator(LCID lcid, LCTYPE which) {
    wchar_t separator[5];
    const int rc = GetLocaleInfoW(lcid, which, separator, std::size(separator));
    if (!MORLUND_CHECK(rc, "Unable to retrieve locale-specific calendar information"))
        return {};
    return SWCharString(separator[0]);
}

}  // namespace

// 0x0409 gives "en-US" or, with `underscore`, "en_US". The LCID is resolved before the table is
// asked, as the table is indexed by actual languages.
SWCharString SLocale::LcidToLocaleName(LCID lcid, bool underscore) {
    lcid = Resolve(lcid);
    const LocaleTableRow* language = LanguageRowOf(lcid);
    if (!language)
        return L"en-US";

    const LocaleTableRow* country = CountryRowOf(*language, lcid);
    if (country && country->HasCountryCode())
        return SWCharString(language->code) + (underscore ? L'_' : L'-') + country->code;

    // A row without a country code names the whole locale. 0x041A finds the "sr" row as language
    // and "hr" as country, and must become "hr", not a pair of both; with `underscore` the code is
    // repeated in upper case, "hr_HR".
    SWCharString name = country ? country->code : language->code;
    if (underscore)
        name += (L'_' + InCase(name.view(), LetterCase::Upper)).c_str();
    return name;
}

LCID SLocale::LocaleNameToLcid(const SWCharString& name) {
    if (const LocaleTableRow* row = ParseLocaleName(name))
        return row->lcid;
    // "ch" is not a language in the table, so these two names reach this point without a row.
    if (name == L"chs")
        return kSimplifiedChineseLcid;
    if (name == L"cht")
        return kTraditionalChineseLcid;
    return LOCALE_USER_DEFAULT;
}

// Case does not matter and two letters of each part count: "EN-us" finds the US row of English. An
// unknown or absent country falls back to the language, so null means that the language itself is
// unknown. "pt" thus leads to 0x0816, "pt-BR" to 0x0416.
const LocaleTableRow* SLocale::ParseLocaleName(const SWCharString& name) {
    const LocaleTableRow* language =
        LanguageRowNamed(InCase(name.view().substr(0, kCodeLength), LetterCase::Lower));
    if (!language)
        return nullptr;
    const LocaleTableRow* country = CountryRowNamed(
        *language, InCase(CountryPart(name.view()).substr(0, kCodeLength), LetterCase::Upper));
    return country ? country : language;
}

// Unlike CountryRowOf, it takes an LCID that has still to be resolved.
const LocaleTableRow* SLocale::FindCountryRow(const LocaleTableRow& language, LCID lcid) {
    return CountryRowOf(language, Resolve(lcid));
}

SWCharString SLocale::LcidToResourceLanguage(LCID lcid) {
    lcid = Resolve(lcid);
    // Chinese and Japanese are settled before the table is asked, whose codes for them, "zh" and
    // "ja", are not the names wanted here. Sub-languages outside the traditional three, Singapore
    // among them, give "chs".
    if (PRIMARYLANGID(lcid) == LANG_CHINESE)
        return IsWrittenInTraditionalChinese(SUBLANGID(lcid)) ? L"cht" : L"chs";
    if (PRIMARYLANGID(lcid) == LANG_JAPANESE)
        return L"jp";
    const LocaleTableRow* language = LanguageRowOf(lcid);
    return language ? language->code : UserLanguageAbbreviation();
}

bool SLocale::IsSimplifiedChinese(LCID lcid) {
    return HasClass(lcid, LocaleTableRow::kSimplifiedChinese);
}

bool SLocale::IsSimplifiedChinese(const SWCharString& name) {
    return HasClass(name, LocaleTableRow::kSimplifiedChinese, L"CHS");
}

// True for 0x0404, 0x0C04 and 0x1404, the rows of TW, HK and MO.
bool SLocale::IsTraditionalChinese(LCID lcid) {
    return HasClass(lcid, LocaleTableRow::kTraditionalChinese);
}

bool SLocale::IsTraditionalChinese(const SWCharString& name) {
    return HasClass(name, LocaleTableRow::kTraditionalChinese, L"CHT");
}

BOOL SLocale::SetThreadLocale(LCID lcid) {
    return g_kernel.SetThreadLocale(lcid);
}

// The LCID goes to Windows unresolved, since GetLocaleInfoW takes LOCALE_USER_DEFAULT as it is.
SWCharString SLocale::GetDateSeparator(LCID lcid) {
    return GetSeparator(lcid, LOCALE_SDATE);
}

SWCharString SLocale::GetTimeSeparator(LCID lcid) {
    return GetSeparator(lcid, LOCALE_STIME);
}

}  // namespace MorlundS301
