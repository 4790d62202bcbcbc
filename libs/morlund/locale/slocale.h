// What the library knows of a Windows locale identifier: its name, and through ICU how it writes numbers,
// money and dates.
//
// LOCALE_USER_DEFAULT stands for the user's locale. Where ICU has no answer, as without its data, the failure
// is reported and a fixed fallback is given. The functions may be called from any thread.
#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>

#include "morlund/locale/localetable.h"
#include "morlund/text/sstring.h"

// Only those who handle ICU's objects need its headers.
namespace icu_72 {
class DateFormatSymbols;
class DecimalFormat;
class Locale;
class SimpleDateFormat;
class UnicodeString;
}  // namespace icu_72
namespace icu = icu_72;

namespace MorlundS301 {

class SDate;
class SDateTime;
class STimeOfDay;
class STimeZone;

class SLocale {
public:
    enum NumberStyle : int { kNumberStyle, kCurrencyStyle };
    enum DateStyle : int { kDateTimeStyle, kDateStyle, kTimeStyle };

    // Symbols and date fields have ICU's numbers.
    enum Symbol : int { kDecimalSymbol = 0, kGroupingSymbol = 1, kCurrencySymbol = 8 };
    enum Field : int { kYearField = 1, kMonthField = 2, kDayField = 3, kMinuteField = 6, kAmPmField = 14 };
    enum FieldOrder : int { kNotBefore, kBefore, kFieldAbsent };

    using DateSymbolsAccessor = const icu::UnicodeString* (icu::DateFormatSymbols::*)(std::int32_t&) const;

    // Names

    static LCID Resolve(LCID lcid) { return lcid == LOCALE_USER_DEFAULT ? GetUserDefaultLCID() : lcid; }

    // As "de-AT" or "de"; with an underscore always in two parts, as "de_AT" or "de_DE". A language that the
    // table lacks is "en-US" either way.
    static SWCharString LcidToLocaleName(LCID lcid, bool underscore);

    // LOCALE_USER_DEFAULT for a name that is not known.
    static LCID LocaleNameToLcid(const SWCharString& name);

    // The row of the name's country, else that of its language, else null.
    static const LocaleTableRow* ParseLocaleName(const SWCharString& name);
    static const LocaleTableRow* FindCountryRow(const LocaleTableRow& language, LCID lcid);

    // The language code in the file names of resource modules.
    static SWCharString LcidToResourceLanguage(LCID lcid);

    static bool IsSimplifiedChinese(LCID lcid);
    static bool IsSimplifiedChinese(const SWCharString& name);
    static bool IsTraditionalChinese(LCID lcid);
    static bool IsTraditionalChinese(const SWCharString& name);

    // Settings of Windows

    static BOOL SetThreadLocale(LCID lcid);

    // One character, or none on failure.
    static SWCharString GetDateSeparator(LCID lcid);
    static SWCharString GetTimeSeparator(LCID lcid);

    // Numbers and money

    static SWCharString GetConstSymbol(bool currency, LCID lcid, int symbol);
    static SWCharString GetDecimalSymbol(LCID lcid, bool currency);
    static SWCharString GetGroupingSymbol(LCID lcid, bool currency);
    static SWCharString GetCurrencySymbol(LCID lcid);
    static int GetMaximumFractionDigits(LCID lcid, bool currency);
    static int GetGroupingSize(LCID lcid, bool currency);
    static bool GetLeadingZero(LCID lcid);

    // Numbered as in the Windows locale settings: 0 to 4 for numbers, 0 to 15 for money.
    static int GetNegativeOrder(LCID lcid, bool currency);

    // Dates and times

    // False, and reported, for fields that name no moment of our calendar, such as a year 0 or a minute 60.
    static bool FormatDateFields(LCID lcid, int year, int month, int day, int hour, int minute, int second,
                                 int style, SWCharString& out);

    // These three are defined with the types that they format, in morlund/time.
    static SWCharString FormatDateTime(LCID lcid, const SDateTime& dateTime, const STimeZone& zone);
    static SWCharString FormatDate(LCID lcid, const SDate& date);
    static SWCharString FormatTime(LCID lcid, const STimeOfDay& time, const STimeZone& zone);

    // A name that is not to be had gives its index as text. January is month 1, and Sunday weekday 1.
    static SWCharString GetDateSymbol(LCID lcid, int index, DateSymbolsAccessor accessor);
    static SWCharString GetMonthName(int month, LCID lcid);
    static SWCharString GetShortMonthName(int month, LCID lcid);
    static SWCharString GetWeekdayName(int weekday, LCID lcid);
    static SWCharString GetShortWeekdayName(int weekday, LCID lcid);
    static SWCharString GetAmText(LCID lcid);
    static SWCharString GetPmText(LCID lcid);

    static FieldOrder CompareFieldOrder(LCID lcid, int fieldA, int fieldB, int style);
    static FieldOrder IsAmPmBeforeMinute(LCID lcid);

    // Also true when the short date lacks one of the two.
    static bool IsDayBeforeYear(LCID lcid);
    static bool IsMonthBeforeYear(LCID lcid);

    // ICU's formatters; null on failure

    static std::unique_ptr<icu::DecimalFormat> CreateNumberFormat(const icu::Locale& locale, int style);
    static std::unique_ptr<icu::SimpleDateFormat> CreateDateFormat(const icu::Locale& locale, int style);
    static std::unique_ptr<icu::DecimalFormat> CreateNumberFormatForLcid(LCID lcid, int style);
    static std::unique_ptr<icu::SimpleDateFormat> CreateDateFormatForLcid(LCID lcid, int style);

    // While the cache exists these copy a formatter from it, else they create one.
    static std::unique_ptr<icu::DecimalFormat> GetDecimalFormat(LCID lcid, int style);
    static std::unique_ptr<icu::SimpleDateFormat> GetSimpleDateFormat(LCID lcid, int style);

    // The cache exists from the first Init until the Term that matches it.
    static void InitFormatterCache();
    static void TermFormatterCache();

    // Frees all that ICU itself has loaded and cached, for a DLL that is being unloaded. No thread may be
    // using ICU, and none of its objects may be left.
    static void FreeIcuCaches();
};

}  // namespace MorlundS301
