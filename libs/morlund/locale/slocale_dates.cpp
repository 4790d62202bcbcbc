// Formats dates, and reads the names of months and days, through ICU's formatters.
#include <unicode/dtfmtsym.h>
#include <unicode/gregocal.h>
#include <unicode/smpdtfmt.h>

#include "morlund/base/check.h"
#include "morlund/locale/icutext.h"
#include "morlund/locale/slocale.h"
#include "morlund/text/sstringconv.h"

namespace MorlundS301 {
namespace {

using Names = icu::DateFormatSymbols;

constexpr int kAmIndex = 0;
constexpr int kPmIndex = 1;

// The end index is 0 if the format lacks the field.
icu::FieldPosition PositionOf(int field, const icu::DateFormat& format) {
    icu::UnicodeString text;
    icu::FieldPosition position(field);
    format.format(UDate{0}, text, position);
    return position;
}

// ICU counts the years before 1 from 0, so that its year 0 is our year -1.
int IcuYear(int year) {
    return year < 0 ? year + 1 : year;
}

// False for fields that name no moment: ICU's lenient calendar would move them on to another. So a year 0,
// which we lack, would become our year -1, a minute 60 the next hour, and a year before 1 that is leap for
// us, but not always for ICU, would have its 29 February become 1 March.
bool HoldsFields(const icu::Calendar& calendar, int year, int month, int day, int hour, int minute,
                 int second) {
    UErrorCode status = U_ZERO_ERROR;
    const bool same =
        year != 0 && calendar.get(UCAL_EXTENDED_YEAR, status) == IcuYear(year) &&
        calendar.get(UCAL_MONTH, status) == month - 1 && calendar.get(UCAL_DATE, status) == day &&
        calendar.get(UCAL_HOUR_OF_DAY, status) == hour && calendar.get(UCAL_MINUTE, status) == minute &&
        calendar.get(UCAL_SECOND, status) == second;
    return same && U_SUCCESS(status);
}

}  // namespace

bool SLocale::FormatDateFields(LCID lcid, int year, int month, int day, int hour, int minute, int second,
                               int style, SWCharString& out) {
    UErrorCode status = U_ZERO_ERROR;
    icu::GregorianCalendar calendar(IcuYear(year), month - 1, day, hour, minute, second, status);
    // Set before the fields are read back: GMT skips no hour, so they come out as they went in.
    calendar.setTimeZone(*icu::TimeZone::getGMT());
    const auto format = U_SUCCESS(status) && HoldsFields(calendar, year, month, day, hour, minute, second)
                            ? GetSimpleDateFormat(lcid, style)
                            : nullptr;
    if (!format) {
        MORLUND_REPORT("FALSE");
        return false;
    }

    icu::UnicodeString text;
    icu::FieldPosition position;
    out = FromIcu(format->format(calendar, text, position));
    return true;
}

SWCharString SLocale::GetDateSymbol(LCID lcid, int index, DateSymbolsAccessor accessor) {
    if (const auto format = GetSimpleDateFormat(lcid, kDateTimeStyle)) {
        std::int32_t count = 0;
        const icu::UnicodeString* names = (format->getDateFormatSymbols()->*accessor)(count);
        if (index >= 0 && index < count)
            return FromIcu(names[index]);
    }
    MORLUND_REPORT("FALSE");
    return SStringConv::ToString(index);
}

SWCharString SLocale::GetMonthName(int month, LCID lcid) {
    return GetDateSymbol(lcid, month - 1, &Names::getMonths);
}

SWCharString SLocale::GetShortMonthName(int month, LCID lcid) {
    return GetDateSymbol(lcid, month - 1, &Names::getShortMonths);
}

SWCharString SLocale::GetWeekdayName(int weekday, LCID lcid) {
    return GetDateSymbol(lcid, weekday, &Names::getWeekdays);
}

SWCharString SLocale::GetShortWeekdayName(int weekday, LCID lcid) {
    return GetDateSymbol(lcid, weekday, &Names::getShortWeekdays);
}

SWCharString SLocale::GetAmText(LCID lcid) {
    return GetDateSymbol(lcid, kAmIndex, &Names::getAmPmStrings);
}

SWCharString SLocale::GetPmText(LCID lcid) {
    return GetDateSymbol(lcid, kPmIndex, &Names::getAmPmStrings);
}

SLocale::FieldOrder SLocale::CompareFieldOrder(LCID lcid, int fieldA, int fieldB, int style) {
    const auto format = GetSimpleDateFormat(lcid, style);
    if (!format) {
        MORLUND_REPORT("FALSE");
        return kNotBefore;
    }

    const icu::FieldPosition a = PositionOf(fieldA, *format);
    const icu::FieldPosition b = PositionOf(fieldB, *format);
    if (a.getEndIndex() < 1 || b.getEndIndex() < 1)
        return kFieldAbsent;
    return a.getBeginIndex() < b.getBeginIndex() ? kBefore : kNotBefore;
}

SLocale::FieldOrder SLocale::IsAmPmBeforeMinute(LCID lcid) {
    return CompareFieldOrder(lcid, kAmPmField, kMinuteField, kTimeStyle);
}

bool SLocale::IsDayBeforeYear(LCID lcid) {
    return CompareFieldOrder(lcid, kDayField, kYearField, kDateStyle) != kNotBefore;
}

bool SLocale::IsMonthBeforeYear(LCID lcid) {
    return CompareFieldOrder(lcid, kMonthField, kYearField, kDateStyle) != kNotBefore;
}

}  // namespace MorlundS301
