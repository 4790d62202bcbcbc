// Dates and times as text: by a picture, in the style of a locale, and as the argument of a message.
#include <algorithm>
#include <cstdlib>
#include <string_view>

#include "morlund/base/check.h"
#include "morlund/locale/slocale.h"
#include "morlund/text/messageformatter.h"
#include "morlund/time/datenames.h"
#include "morlund/time/stime.h"

namespace MorlundS301 {
namespace {

using View = std::wstring_view;

constexpr View kDateLetters = L"yMdg";
constexpr View kTimeLetters = L"HhmsSt";
constexpr View kQuotes = L"\"'";

constexpr int kHoursPerHalfDay = 12;

// The lengths of a run of letters from which on it stands for a padded number, a name and a full name.
constexpr int kPadded = 2;
constexpr int kShortName = 3;
constexpr int kLongName = 4;

bool IsOneOf(View set, wchar_t unit) {
    return set.find(unit) != set.npos;
}

// From 0 to 99.
const SWCharString& Number(int value, int run) {
    return run >= kPadded && value < kDecimal ? GetPaddedNumberString(value) : GetNumberString(value);
}

SWCharString YearField(int year, int run) {
    return run > kPadded ? SStringConv::ToString(year) : Number(std::abs(year % 100), run);
}

SWCharString MonthField(int month, int run) {
    if (run < kShortName)
        return Number(month, run);
    return run < kLongName ? GetMonthNameShort(month) : GetMonthNameLong(month);
}

SWCharString DayField(SDate date, int run) {
    if (run < kShortName)
        return Number(date.Day(), run);
    return run < kLongName ? GetDayNameShort(date.DayOfWeek()) : GetDayNameLong(date.DayOfWeek());
}

SWCharString MillisecondField(int millisecond, int run) {
    if (run < kPadded)
        return SStringConv::ToString(millisecond);
    return GetNumberString(millisecond / 100) + Number(millisecond % 100, kPadded);
}

SWCharString TimeMarkerField(int hour, int run) {
    const bool morning = hour < kHoursPerHalfDay;
    return run == 1 ? GetTimeMarkerShort(morning) : GetTimeMarkerLong(morning);
}

int HourOfHalfDay(int hour) {
    return hour % kHoursPerHalfDay == 0 ? kHoursPerHalfDay : hour % kHoursPerHalfDay;
}

SWCharString DateField(wchar_t letter, int run, const SDateTime& dateTime, const STimeZone& zone) {
    // The era is that of the date as it is held. The zone can shift a date out of the calendar.
    const SDate date = letter == L'g' ? dateTime.GetDate() : dateTime.Date(zone);
    if (!date.IsValid())
        return {};
    switch (letter) {
    case L'y':
        return YearField(date.Year(), run);
    case L'M':
        return MonthField(date.Month(), run);
    case L'd':
        return DayField(date, run);
    default:
        return GetEraName(date);
    }
}

SWCharString TimeField(wchar_t letter, int run, const SDateTime& dateTime, const STimeZone& zone) {
    if (!dateTime.GetTime().IsValid())
        return {};
    switch (letter) {
    case L'H':
        return Number(dateTime.Hour(zone), run);
    case L'h':
        return Number(HourOfHalfDay(dateTime.Hour(zone)), run);
    case L'm':
        return Number(dateTime.Minute(zone), run);
    case L's':
        return Number(dateTime.Second(), run);
    case L'S':
        return MillisecondField(dateTime.Millisecond(), run);
    default:
        return TimeMarkerField(dateTime.Hour(zone), run);
    }
}

// Takes the run of equal letters at the start of the picture, and returns its length.
int TakeRun(View& picture) {
    const std::size_t run = std::min(picture.find_first_not_of(picture.front()), picture.size());
    picture.remove_prefix(run);
    return run;
}

// Takes one character, or a quoted text with its quotes, and returns what is to be shown.
View TakeLiteral(View& picture) {
    const View first = picture.substr(0, 1);
    picture.remove_prefix(1);
    if (!IsOneOf(kQuotes, first.front()))
        return first;

    const View quoted = picture.substr(0, picture.find(first));
    picture.remove_prefix(std::min(quoted.size() + 1, picture.size()));
    return quoted;
}

}  // namespace

SWCharString SDateTime::Format(const SWCharString& picture, const STimeZone& zone) const {
    constexpr int kRoomForLongerFields = 8;
    View rest = picture.view();
    SWCharString text;
    text.reserve(rest.size() + kRoomForLongerFields);
    while (!rest.empty()) {
        const wchar_t letter = rest.front();
        if (IsOneOf(kDateLetters, letter))
            text += DateField(letter, TakeRun(rest), *this, zone);
        else if (IsOneOf(kTimeLetters, letter))
            text += TimeField(letter, TakeRun(rest), *this, zone);
        else
            text += TakeLiteral(rest);
    }
    return text;
}

SWCharString SDate::Format(const SWCharString& picture) const {
    MORLUND_CHECK(IsValid());
    return SDateTime(*this, STimeOfDay(0)).Format(picture, STimeZone::TZ_UTC());
}

SWCharString STimeOfDay::Format(const SWCharString& picture, const STimeZone& zone) const {
    MORLUND_CHECK(IsValid());
    return SDateTime(SDate::Today(STimeZone::TZ_Local()), *this).Format(picture, zone);
}

// Each of these reports a value that is not valid once, and then shows what there is of it by the picture.

SWCharString SLocale::FormatDateTime(LCID lcid, const SDateTime& dateTime, const STimeZone& zone) {
    const SDateTime wallClock = dateTime.ToWallClock(zone);
    if (MORLUND_CHECK(wallClock.IsValid())) {
        int year, month, day, weekday, hour, minute, second;
        dateTime.GetFields(year, month, day, weekday, hour, minute, second, zone);
        SWCharString text;
        if (FormatDateFields(lcid, year, month, day, hour, minute, second, kDateTimeStyle, text))
            return text;
    }
    return dateTime.Format(L"yyyy/M/d HH:mm:ss", zone);
}

SWCharString SLocale::FormatDate(LCID lcid, const SDate& date) {
    SWCharString text;
    if (date.IsValid() &&
        FormatDateFields(lcid, date.Year(), date.Month(), date.Day(), 0, 0, 0, kDateStyle, text))
        return text;
    return date.Format(L"yyyy/M/d");
}

SWCharString SLocale::FormatTime(LCID lcid, const STimeOfDay& time, const STimeZone& zone) {
    constexpr int kAnyYear = 1900;
    if (time.IsValid()) {
        int hour, minute, second;
        time.GetParts(hour, minute, second, zone);
        SWCharString text;
        if (FormatDateFields(lcid, kAnyYear, 1, 1, hour, minute, second, kTimeStyle, text))
            return text;
    }
    return time.Format(L"HH:mm:ss", zone);
}

FormatArg::FormatArg(const SDateTime& dateTime)
    : m_text(dateTime.IsValid() ? dateTime.Format(L"yyyy-MM-dd@HH:mm:ss.SS", STimeZone::TZ_Local())
                                : L"invalid-date-time") {}

}  // namespace MorlundS301
