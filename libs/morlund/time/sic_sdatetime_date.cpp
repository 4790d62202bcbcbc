/*
 * Converts between OLE's day count and SDateTime by way of the wall clock in the given zone. An
 * incoming value is rounded, split into day and time, given its year, month and day by the
 * standard calendar, and only then shifted by the zone; the way out takes these steps in reverse.
 * The string functions build on the incoming conversion.
 */
#include "morlund/time/sic_sdatetime_date.h"

#include <chrono>
#include <cmath>

#include "morlund/locale/slocale.h"
#include "morlund/time/sic_sdatetime.h"

namespace MorlundS301 {
namespace {

// The standard library's calendar is that of OLE.
namespace chrono = std::chrono;

constexpr chrono::sys_days kOleEpoch = chrono::year(1899) / 12 / 30;
// The same day as kOleEpoch, in the day count that SDate is built from.
constexpr int kOleEpochDayNumber = 2415018;

// Dates are supported from 4715 BC to the year 32767.
constexpr DATE kEarliestOleDate = (chrono::sys_days(chrono::year(-4714) / 1 / 1) - kOleEpoch).count();
constexpr DATE kLatestOleDate = (chrono::sys_days(chrono::year::max() / 12 / 31) - kOleEpoch).count();

constexpr double kDaysPerMillisecond = 1.0 / kMillisecondsPerDay;

// The standard calendar has a year 0 where SDate has -1, so years up to 0 move down by one.
// OleDayOf moves them back.
SDate DateOfOleDay(int oleDay) {
    const chrono::year_month_day named(kOleEpoch + chrono::days(oleDay));
    const int year(named.year());
    const int month = unsigned{named.month()};
    const int day = unsigned{named.day()};
    const SDate date(year > 0 ? year : year - 1, month, day);

    // A date that our calendar lacks, as the ten that the Gregorian reform dropped, is that very day instead.
    return date.IsValid() && date.Day() == day ? date : SDate(kOleEpochDayNumber + oleDay);
}

// A leap day that OLE's calendar lacks runs over into March.
int OleDayOf(SDate date) {
    // 29 February 1500 is such a day: sys_days counts 28 days on from 1 February and arrives at 1
    // March.
    int year, month, day;
    date.GetParts(year, month, day);
    return (chrono::sys_days(chrono::year(year > 0 ? year : year + 1) / month / day) - kOleEpoch).count();
}

}  // namespace

SDateTime SDateTimeFromOleDate(DATE oleDate, const STimeZone& zone) {
    // Half a millisecond away from zero, so that the cut to whole milliseconds below rounds to the
    // nearest. The fraction counts forward on negative days too: -1.25 is 06:00 on 1899-12-29.
    const double rounded = oleDate + std::copysign(kDaysPerMillisecond / 2, oleDate);
    double oleDay;
    const double fraction = std::fabs(std::modf(rounded, &oleDay));
    // Written as a negation so that NaN, which fails both comparisons, is refused as well. It must
    // come before the cast to int, which is undefined for values that do not fit.
    if (!(oleDay >= kEarliestOleDate && oleDay <= kLatestOleDate))
        return {};
    const STimeOfDay time(static_cast<int>(fraction * kMillisecondsPerDay));
    return SDateTime::FromWallClock({DateOfOleDay(static_cast<int>(oleDay)), time}, zone);
}

DATE SDateTimeToOleDate(const SDateTime* dateTime, const STimeZone& zone) {
    if (!MORLUND_CHECK_CONVERTIBLE(dateTime, zone))
        return 0.0;
    const SDateTime wallClock = dateTime->ToWallClock(zone);
    const int oleDay = OleDayOf(wallClock.GetDate());
    const double fraction = wallClock.GetTime().MillisecondsSinceMidnight() * kDaysPerMillisecond;
    // Day -1 at 06:00 becomes -1.25, not -0.75. Day 0 at 06:00 becomes -0.25, which reads back the
    // same as 0.25, because the way in drops the sign of the fraction.
    return oleDay <= 0 ? oleDay - fraction : oleDay + fraction;
}

SWCharString OleDateToString(DATE oleDate, const STimeZone& zone) {
    return SDateTimeFromOleDate(oleDate, zone).Format(L"yyyy-MM-dd HH:mm:ss", STimeZone::TZ_UTC());
}

SWCharString VariantDateToString(const VARIANT& variant) {
    // The members of a VARIANT share their storage, so the date has a meaning only under this tag.
    if (variant.vt != VT_DATE)
        return {};
    return SLocale::FormatDateTime(GetThreadLocale(), SDateTimeFromOleDate(variant.date),
                                   STimeZone::TZ_Local());
}

SDateTime::SDateTime(DATE oleDate, const STimeZone& zone) : SDateTime(SDateTimeFromOleDate(oleDate, zone)) {}

DATE SDateTime::ToOleDate(const STimeZone& zone) const {
    return SDateTimeToOleDate(this, zone);
}

}  // namespace MorlundS301
