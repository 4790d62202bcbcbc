// The calendar. Dates and day numbers are converted by the astronomers' formulas for the Julian Day, which
// count years from March, so that the leap day comes last.
#include <utility>

#include "morlund/base/check.h"
#include "morlund/time/stime.h"

namespace MorlundS301 {
namespace {

constexpr int kMonthsPerYear = 12;
constexpr int kFebruary = 2;
constexpr int kDaysInMonth[kMonthsPerYear] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

constexpr int kFirstGregorianYear = 1582;
constexpr int kFirstGregorianDate = 1582'10'15;
constexpr int kFirstGregorianJulianDay = 2299161;
constexpr int kLastJulianDayBeforeYearOne = 1721423;

// Whole multiples of these, truncated, give the first days of the months, years and centuries.
constexpr double kDaysPerMonth = 30.6001;
constexpr double kDaysPerJulianYear = 365.25;
constexpr double kDaysPerGregorianCentury = 36524.25;

std::int64_t Truncated(double value) {
    return static_cast<std::int64_t>(value);
}

bool IsLeapYear(int year) {
    return year % 4 == 0 && (year < kFirstGregorianYear || year % 100 != 0 || year % 400 == 0);
}

int LengthOfMonth(int year, int month) {
    return kDaysInMonth[month - 1] + (month == kFebruary && IsLeapYear(year));
}

std::int32_t DayNumberOf(int year, int month, int day) {
    if (year < 0)
        ++year;
    if (month <= kFebruary) {
        --year;
        month += kMonthsPerYear;
    }
    const bool gregorian = (year * 100 + month) * 100 + day >= kFirstGregorianDate;
    const int droppedLeapDays = gregorian ? year / 100 - year / 400 - 2 : 0;
    return 365 * year + year / 4 - droppedLeapDays + Truncated(kDaysPerMonth * (month + 1)) + day + 1720994;
}

// The Julian Day that has the same year, month and day in the Julian calendar.
std::int64_t WithEveryLeapDay(std::int64_t julianDay) {
    if (julianDay < kFirstGregorianJulianDay)
        return julianDay;
    const std::int64_t centuries = Truncated((julianDay - 1867216.25) / kDaysPerGregorianCentury);
    return julianDay + 1 + centuries - centuries / 4;
}

}  // namespace

SDate::SDate(int year, int month, int day) {
    // The year before 1 is -1: a year 0 would be read as it.
    if (year == 0 || !std::in_range<std::int16_t>(year) || month < 1 || month > kMonthsPerYear)
        return;
    const int lastDay = LengthOfMonth(year, month);
    if (day == kLastDayOfMonth)
        day = lastDay;
    if (day >= 1 && day <= lastDay)
        m_dayNumber = DayNumberOf(year, month, day);
}

SDate SDate::Today(const STimeZone& zone) {
    return SDateTime::Now().Date(zone);
}

SDate::YearMonthDay SDate::Parts() const {
    MORLUND_CHECK(IsValid());
    const std::int64_t julianDay = WithEveryLeapDay(std::int64_t{m_dayNumber} + 1);

    // The count of earlier days is a leap year short, since there is no year 0.
    const std::int64_t days = julianDay + (julianDay > kLastJulianDayBeforeYearOne ? 1524 : 1524 - 366);
    const int years = Truncated((days - 122.1) / kDaysPerJulianYear);
    const int daysIntoYear = days - Truncated(kDaysPerJulianYear * years);
    const int months = Truncated(daysIntoYear / kDaysPerMonth);

    const int day = daysIntoYear - Truncated(kDaysPerMonth * months);
    const int month = months - 1 > kMonthsPerYear ? months - 1 - kMonthsPerYear : months - 1;
    return {.year = years - (month > kFebruary ? 4716 : 4715), .month = month, .day = day};
}

void SDate::GetParts(int& year, int& month, int& day) const {
    const YearMonthDay parts = Parts();
    year = parts.year;
    month = parts.month;
    day = parts.day;
}

int SDate::DayOfWeek() const {
    constexpr int kWeekdayOfDayZero = 2;
    // The calendar begins before day 0, where the remainder is negative.
    const int weekday = (kWeekdayOfDayZero + m_dayNumber % kDaysPerWeek) % kDaysPerWeek;
    return weekday < 0 ? weekday + kDaysPerWeek : weekday;
}

int SDate::WeekOfMonth(int firstWeekday) const {
    const auto [year, month, day] = Parts();
    const int missingFromFirstWeek =
        (SDate(year, month, 1).DayOfWeek() - firstWeekday + kDaysPerWeek) % kDaysPerWeek;
    return (day + missingFromFirstWeek - 1) / kDaysPerWeek + 1;
}

SDate SDate::operator+(STimeSpan span) const {
    if (!IsValid())
        return *this;
    // A span of billions of days would otherwise wrap round into the calendar.
    const std::int64_t dayNumber = m_dayNumber + span.Days();
    return dayNumber >= kFirstDayNumber && dayNumber <= kLastDayNumber ? SDate(std::int32_t(dayNumber))
                                                                       : SDate();
}

STimeSpan SDate::operator-(SDate date) const {
    MORLUND_CHECK(IsValid() && date.IsValid());
    return STimeSpan((std::int64_t{m_dayNumber} - date.m_dayNumber) * kMillisecondsPerDay);
}

}  // namespace MorlundS301
