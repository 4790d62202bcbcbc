// Spans, times of day and instants. The calendar is in stime_date.cpp, the zones are in stime_zone.cpp.
#include "morlund/time/stime.h"

#include <tuple>

#include "morlund/base/check.h"

namespace MorlundS301 {
namespace {

constexpr STimeSpan kOneDay(kMillisecondsPerDay);

// Not valid if a field is out of range.
STimeOfDay TimeFromFields(unsigned hour, unsigned minute, unsigned second, unsigned millisecond) {
    // The parameters are unsigned, so a negative int from a caller arrives as a huge value and
    // fails the same test.
    if (hour >= 24 || minute >= 60 || second >= 60 || millisecond >= 1000)
        return {};
    return STimeOfDay(hour * kMillisecondsPerHour + minute * kMillisecondsPerMinute +
                      second * kMillisecondsPerSecond + millisecond);
}

// An offset is what must be added to local time to get UTC. One hour east of Greenwich it is minus
// one hour, so 23:30 UTC gives 00:30, or 1800000.
int SinceLocalMidnight(STimeOfDay time, STimeSpan offset) {
    return (time - offset).MillisecondsSinceMidnight();
}

}  // namespace

// STimeSpan

void STimeSpan::Set(int nDays, int nHours, int nMinutes, int nSeconds, int nMilliseconds) {
    // Fields of mixed sign are reported, but the span is still set from their sum.
    MORLUND_CHECK(
        ((nDays >= 0) && (nHours >= 0) && (nMinutes >= 0) && (nSeconds >= 0) && (nMilliseconds >= 0)) ||
        ((nDays <= 0) && (nHours <= 0) && (nMinutes <= 0) && (nSeconds <= 0) && (nMilliseconds <= 0)));
    // The days are widened first, so the whole sum is done in 64 bits; 25 days in milliseconds
    // already exceed an int. 1 day, 2 hours, 3 minutes, 4 seconds and 5 milliseconds give
    // 93784005.
    m_milliseconds =
        (((std::int64_t{nDays} * 24 + nHours) * 60 + nMinutes) * 60 + nSeconds) * 1000 + nMilliseconds;
}

// STimeOfDay

STimeOfDay::STimeOfDay(unsigned hour, unsigned minute, unsigned second, unsigned millisecond,
                       const STimeZone& zone)
    : STimeOfDay(TimeFromFields(hour, minute, second, millisecond) + zone.GetCurrentOffset()) {
    // Adding an offset leaves an invalid time as it is, so this test after the shift still catches
    // fields out of range.
    if (!IsValid())
        MORLUND_REPORT("false");
}

STimeOfDay STimeOfDay::Now() {
    return SDateTime::Now().GetTime();
}

void STimeOfDay::Set(unsigned hour, unsigned minute, unsigned second, unsigned millisecond,
                     const STimeZone& zone) {
    *this = TimeFromFields(hour, minute, second, millisecond) + zone.GetCurrentOffset();
    if (!IsValid())
        MORLUND_REPORT("(hour < 24) && (minute < 60) && (second < 60) && (millisecond < 1000)");
}

void STimeOfDay::GetParts(int& hour, int& minute, int& second, const STimeZone& zone) const {
    // An invalid time is only reported; the three results are written all the same.
    MORLUND_CHECK(IsValid());
    const int milliseconds = SinceLocalMidnight(*this, zone.GetCurrentOffset());
    hour = milliseconds / kMillisecondsPerHour;
    // 13:45:30 is 49530000: 13 whole hours leave 2730000, which holds 45 whole minutes, and the
    // 30000 beyond them are 30 seconds.
    minute = milliseconds % kMillisecondsPerHour / kMillisecondsPerMinute;
    second = milliseconds % kMillisecondsPerMinute / kMillisecondsPerSecond;
}

int STimeOfDay::Hour(const STimeZone& zone) const {
    int hour, minute, second;
    GetParts(hour, minute, second, zone);
    return hour;
}

int STimeOfDay::Minute(const STimeZone& zone) const {
    int hour, minute, second;
    GetParts(hour, minute, second, zone);
    return minute;
}

int STimeOfDay::Second() const {
    MORLUND_CHECK(IsValid());
    return m_sinceMidnight % kMillisecondsPerMinute / kMillisecondsPerSecond;
}

int STimeOfDay::Millisecond() const {
    MORLUND_CHECK(IsValid());
    return m_sinceMidnight % kMillisecondsPerSecond;
}

STimeOfDay STimeOfDay::operator+(STimeSpan span) const {
    if (!IsValid())
        return *this;
    // The extra day keeps the sum from going negative when the span does: 01:00 less 2 hours is 24
    // + 1 - 2 = 23 hours. When it is not needed, it is dropped with the other whole days.
    const STimeSpan sum = kOneDay + STimeSpan(m_sinceMidnight) + STimeSpan(span.MillisecondsBeyondDays());
    return STimeOfDay(sum.MillisecondsBeyondDays());
}

STimeSpan STimeOfDay::operator-(STimeOfDay timeOfDay) const {
    MORLUND_CHECK(IsValid() && timeOfDay.IsValid());
    // Negative if the other time is later: 01:00 - 23:00 is -22 hours. SDateTime's operator+
    // depends on this sign.
    return STimeSpan(m_sinceMidnight) - STimeSpan(timeOfDay.m_sinceMidnight);
}

int CompareTimeOfDay(STimeOfDay a, STimeOfDay b, const STimeZone& zone) {
    // The order is that of the local clock, which can differ from UTC's. One hour east, 23:30 UTC
    // comes before 00:15 UTC, as the clocks show 00:30 and 01:15. One offset serves both times, so
    // they are compared on the same terms.
    const STimeSpan offset = zone.GetCurrentOffset();
    const auto order = SinceLocalMidnight(a, offset) <=> SinceLocalMidnight(b, offset);
    return (order > 0) - (order < 0);
}

// SDateTime

SDateTime::SDateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
                     const STimeZone& zone)
    : SDateTime(FromWallClock(
          {year, month, day, STimeOfDay(hour, minute, second, millisecond, STimeZone::TZ_UTC())}, zone)) {}

SDateTime SDateTime::Now() {
    SYSTEMTIME now;
    GetSystemTime(&now);
    return SDateTime(&now, STimeZone::TZ_UTC());
}

SDateTime SDateTime::ToWallClock(const STimeZone& zone) const {
    // The result holds local fields as if they were UTC. Whatever reads it must therefore pass
    // TZ_UTC, as GetFields, Hour and Minute do, or the offset would be applied twice. The flag is
    // true for an instant and false for a wall clock, as in FromWallClock.
    return *this - zone.GetOffsetAt(*this, true);
}

SDateTime SDateTime::FromWallClock(const SDateTime& wallClock, const STimeZone& zone) {
    return wallClock + zone.GetOffsetAt(wallClock, false);
}

void SDateTime::GetFields(int& year, int& month, int& day, int& weekday, int& hour, int& minute, int& second,
                          const STimeZone& zone) const {
    const SDateTime wallClock = ToWallClock(zone);
    wallClock.m_date.GetParts(year, month, day);
    weekday = wallClock.m_date.DayOfWeek();
    wallClock.m_time.GetParts(hour, minute, second, STimeZone::TZ_UTC());
}

int SDateTime::Hour(const STimeZone& zone) const {
    return ToWallClock(zone).m_time.Hour(STimeZone::TZ_UTC());
}

int SDateTime::Minute(const STimeZone& zone) const {
    return ToWallClock(zone).m_time.Minute(STimeZone::TZ_UTC());
}

SDateTime SDateTime::operator+(STimeSpan span) const {
    // Without a valid time there is no midnight to cross, so the span goes to the date alone and
    // the time stays invalid.
    if (!m_time.IsValid())
        return {m_date + span, m_time};

    // What the time loses or gains by wrapping round at midnight goes to the date.
    const STimeOfDay time = m_time + span;
    // 23:00 + 2 hours wraps to 01:00, a change of -22 hours, so 2 + 22 = 24 hours move the date on
    // by one day. 01:00 - 2 hours gives 23:00 and -2 - 22 = -24 hours, one day back.
    return {m_date + (span - (time - m_time)), time};
}

STimeSpan SDateTime::operator-(const SDateTime& datetime) const {
    MORLUND_CHECK(IsValid() && datetime.IsValid());
    // Widened before the subtraction, so that neither it nor the product with the milliseconds of
    // a day is done in an int.
    const std::int64_t days = std::int64_t{m_date.DayNumber()} - datetime.m_date.DayNumber();
    const std::int64_t milliseconds =
        std::int64_t{m_time.MillisecondsSinceMidnight()} - datetime.m_time.MillisecondsSinceMidnight();
    return STimeSpan(days * kMillisecondsPerDay + milliseconds);
}

std::strong_ordering SDateTime::operator<=>(const SDateTime& other) const {
    // The date decides and the time breaks a tie. Both are compared as stored, in UTC, so unlike
    // CompareTimeOfDay the order does not depend on a zone.
    return std::tuple(m_date, m_time.MillisecondsSinceMidnight()) <=>
           std::tuple(other.m_date, other.m_time.MillisecondsSinceMidnight());
}

}  // namespace MorlundS301
