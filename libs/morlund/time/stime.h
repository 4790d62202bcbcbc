// Spans, dates, times of day, instants and time zones.
//
// Times are held in UTC, and shifted into a zone when they are read. Input that is not valid gives a value
// that is not valid; reading such a value is reported, and nothing throws.
#pragma once

#include <windows.h>

#include <wtypes.h>

#include <compare>
#include <cstdint>
#include <ctime>

#include "morlund/text/sstring.h"

namespace MorlundS301 {

class STimeZone;

constexpr int kMillisecondsPerSecond = 1000;
constexpr int kMillisecondsPerMinute = 60 * kMillisecondsPerSecond;
constexpr int kMillisecondsPerHour = 60 * kMillisecondsPerMinute;
constexpr int kMillisecondsPerDay = 24 * kMillisecondsPerHour;
constexpr int kDaysPerWeek = 7;

// What a date or a time of day holds when it is not valid.
constexpr std::int32_t kInvalidTimeMarker = INT32_MIN;

// A signed count of milliseconds.
class STimeSpan {
public:
    constexpr STimeSpan() = default;
    constexpr explicit STimeSpan(std::int64_t milliseconds) : m_milliseconds(milliseconds) {}
    STimeSpan(int nDays, int nHours, int nMinutes, int nSeconds, int nMilliseconds) {
        Set(nDays, nHours, nMinutes, nSeconds, nMilliseconds);
    }

    // Parts of mixed signs are reported, and summed all the same.
    void Set(int nDays, int nHours, int nMinutes, int nSeconds, int nMilliseconds);

    constexpr std::int64_t TotalMilliseconds() const { return m_milliseconds; }

    // The whole days, and what they leave over. Both have the sign of the span.
    constexpr std::int64_t Days() const { return m_milliseconds / kMillisecondsPerDay; }
    constexpr int MillisecondsBeyondDays() const { return m_milliseconds % kMillisecondsPerDay; }

    STimeSpan operator-() const { return STimeSpan(-m_milliseconds); }
    STimeSpan operator+(STimeSpan span) const { return STimeSpan(m_milliseconds + span.m_milliseconds); }
    STimeSpan operator-(STimeSpan span) const { return *this + -span; }
    STimeSpan& operator+=(STimeSpan span) { return *this = *this + span; }
    STimeSpan& operator-=(STimeSpan span) { return *this = *this - span; }
    auto operator<=>(const STimeSpan&) const = default;

private:
    std::int64_t m_milliseconds = 0;
};

// A day of the Gregorian calendar from 1582-10-15 on, and of the Julian before. The year before 1 is -1.
// The calendar runs from -4715-01-01 to 32767-12-31: a day outside is not valid, however it was made.
class SDate {
public:
    // As a day, stands for the last of any month.
    static constexpr int kLastDayOfMonth = 100;

    // The day numbers of -4715-01-01 and of 32767-12-31.
    static constexpr std::int32_t kFirstDayNumber = -730;
    static constexpr std::int32_t kLastDayNumber = 13689324;

    constexpr SDate() = default;
    SDate(int year, int month, int day);

    // The day number is the Julian Day Number minus one: 1970-01-01 is 2440587.
    constexpr explicit SDate(std::int32_t dayNumber) : m_dayNumber(dayNumber) {}

    static SDate Today(const STimeZone& zone);

    constexpr bool IsValid() const { return m_dayNumber >= kFirstDayNumber && m_dayNumber <= kLastDayNumber; }
    constexpr std::int32_t DayNumber() const { return m_dayNumber; }

    void GetParts(int& year, int& month, int& day) const;
    int Year() const { return Parts().year; }
    int Month() const { return Parts().month; }
    int Day() const { return Parts().day; }

    // Sunday is weekday 0. The first week of a month, however short, is week 1.
    int DayOfWeek() const;
    int WeekOfMonth(int firstWeekday) const;

    // See SDateTime::Format.
    SWCharString Format(const SWCharString& picture) const;

    // Only the whole days of a span count. A day beyond the calendar is not valid.
    SDate operator+(STimeSpan span) const;
    SDate operator-(STimeSpan span) const { return *this + -span; }
    SDate& operator+=(STimeSpan span) { return *this = *this + span; }
    SDate& operator-=(STimeSpan span) { return *this = *this - span; }
    STimeSpan operator-(SDate date) const;
    auto operator<=>(const SDate&) const = default;

private:
    struct YearMonthDay {
        int year, month, day;
    };

    YearMonthDay Parts() const;

    std::int32_t m_dayNumber = kInvalidTimeMarker;
};

// Milliseconds since midnight UTC. Having no date, it is shifted by the offset that a zone has just now.
class STimeOfDay {
public:
    constexpr STimeOfDay() = default;
    constexpr explicit STimeOfDay(std::int32_t sinceMidnight) : m_sinceMidnight(sinceMidnight) {}
    STimeOfDay(unsigned hour, unsigned minute, unsigned second, unsigned millisecond, const STimeZone& zone);

    static STimeOfDay Now();
    void Set(unsigned hour, unsigned minute, unsigned second, unsigned millisecond, const STimeZone& zone);

    constexpr bool IsValid() const { return m_sinceMidnight != kInvalidTimeMarker; }
    constexpr std::int32_t MillisecondsSinceMidnight() const { return m_sinceMidnight; }

    void GetParts(int& hour, int& minute, int& second, const STimeZone& zone) const;
    int Hour(const STimeZone& zone) const;
    int Minute(const STimeZone& zone) const;
    int Second() const;
    int Millisecond() const;

    // On today's date; see SDateTime::Format.
    SWCharString Format(const SWCharString& picture, const STimeZone& zone) const;

    // Wraps round at midnight.
    STimeOfDay operator+(STimeSpan span) const;
    STimeOfDay operator-(STimeSpan span) const { return *this + -span; }
    STimeOfDay& operator+=(STimeSpan span) { return *this = *this + span; }
    STimeOfDay& operator-=(STimeSpan span) { return *this = *this - span; }
    STimeSpan operator-(STimeOfDay timeOfDay) const;
    bool operator==(const STimeOfDay&) const = default;

private:
    std::int32_t m_sinceMidnight = kInvalidTimeMarker;
};

// -1, 0 or 1 as `a` comes before, with or after `b` in a day of the zone.
int CompareTimeOfDay(STimeOfDay a, STimeOfDay b, const STimeZone& zone);

// An instant: a date and a time of day in UTC.
class SDateTime {
public:
    constexpr SDateTime() = default;
    constexpr SDateTime(SDate date, STimeOfDay time) : m_date(date), m_time(time) {}
    SDateTime(int year, int month, int day, STimeOfDay time) : m_date(year, month, day), m_time(time) {}

    // These take what the zone's clocks show. The conversions are those of the sic_sdatetime headers.
    SDateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
              const STimeZone& zone);
    SDateTime(const std::tm* pTm, const STimeZone& zone);
    SDateTime(std::time_t time, const STimeZone& zone);
    SDateTime(const SYSTEMTIME* systemTime, const STimeZone& zone);
    SDateTime(DATE oleDate, const STimeZone& zone);

    static SDateTime Now();

    constexpr bool IsValid() const { return m_date.IsValid() && m_time.IsValid(); }
    constexpr SDate GetDate() const { return m_date; }
    constexpr STimeOfDay GetTime() const { return m_time; }

    // What the zone's clocks show at this instant, as if it were UTC; and the way back.
    SDateTime ToWallClock(const STimeZone& zone) const;
    static SDateTime FromWallClock(const SDateTime& wallClock, const STimeZone& zone);

    void GetFields(int& year, int& month, int& day, int& weekday, int& hour, int& minute, int& second,
                   const STimeZone& zone) const;
    SDate Date(const STimeZone& zone) const { return ToWallClock(zone).m_date; }
    int Year(const STimeZone& zone) const { return Date(zone).Year(); }
    int Month(const STimeZone& zone) const { return Date(zone).Month(); }
    int Day(const STimeZone& zone) const { return Date(zone).Day(); }
    int DayOfWeek(const STimeZone& zone) const { return Date(zone).DayOfWeek(); }
    int Hour(const STimeZone& zone) const;
    int Minute(const STimeZone& zone) const;
    int Second() const { return m_time.Second(); }
    int Millisecond() const { return m_time.Millisecond(); }

    // Fills in a picture such as "yyyy-MM-dd HH:mm:ss.SS". A doubled letter is padded with zeros.
    //     y  year of the century; yyy the full year      H  hour to 23      S  millisecond
    //     M  month; MMM and MMMM its names               h  hour to 12      t  AM or PM, short; tt in full
    //     d  day; ddd and dddd the weekday's names       m  minute          g  era
    //                                                    s  second
    // Other characters are copied, as is text in single or double quotes. Names are those of the thread's
    // locale. The fields of a half that is not valid stay empty.
    SWCharString Format(const SWCharString& picture, const STimeZone& zone) const;

    // False for a null pointer, and with zeros for a value that is not valid (reported) or that the structure
    // cannot hold, as one before the year 1.
    bool ToSystemTime(SYSTEMTIME* systemTime, const STimeZone& zone) const;
    DATE ToOleDate(const STimeZone& zone) const;

    // Gives the right instant for the local zone only.
    std::time_t ToTimeT(const STimeZone& tZone) const;

    // A half that is not valid stays so.
    SDateTime operator+(STimeSpan span) const;
    SDateTime operator-(STimeSpan span) const { return *this + -span; }
    SDateTime& operator+=(STimeSpan span) { return *this = *this + span; }
    SDateTime& operator-=(STimeSpan span) { return *this = *this - span; }
    STimeSpan operator-(const SDateTime& datetime) const;
    bool operator==(const SDateTime&) const = default;
    std::strong_ordering operator<=>(const SDateTime& other) const;

private:
    SDate m_date;
    STimeOfDay m_time;
};

// A zone's offsets, and its yearly rule for daylight time. UTC = local time + offset, so the offsets are
// positive west of Greenwich.
class STimeZone {
public:
    // The machine's zone for an empty text. Any other is read as
    //     name[,offset[,daylight name[,daylight offset - offset][;start,end]]]
    // with offsets in minutes, and start and end as month.week.weekday[/hour:minute].
    explicit STimeZone(const SWCharString& text);

    // "XST" and "XDT". Daylight time, if any, is from the second Sunday of March to the first of November.
    STimeZone(short offset, bool hasDaylight);

    // The machine's zone as it was at the first call, and UTC.
    static const STimeZone& TZ_Local();
    static const STimeZone& TZ_UTC();

    // Unless `isUtc`, the date-time is what the zone's clocks show.
    bool IsDaylightTime(const SDateTime& dateTime, bool isUtc = true) const;
    STimeSpan GetOffsetAt(const SDateTime& dateTime, bool isUtc = true) const;
    STimeSpan GetCurrentOffset() const;
    SWCharString GetName(const SDateTime& dateTime) const;

    // The text that the constructor reads.
    SWCharString ToString() const;

    // When the clocks change, by the time that they show until then.
    struct Transition {
        std::uint8_t month;
        std::uint8_t week;  // 5 is the last
        std::uint8_t weekday;
        std::uint8_t hour;
        std::uint8_t minute;
    };

private:
    static constexpr short kUsualDaylightShift = -60;

    void ReadFromWindows();
    void ReadFromText(std::wstring_view text);

    SWCharString m_name;
    short m_offset = 0;
    SWCharString m_daylightName;
    short m_daylightOffset = 0;
    bool m_hasDaylight = false;
    Transition m_start = {.month = 3, .week = 2, .weekday = 0, .hour = 2, .minute = 0};
    Transition m_end = {.month = 11, .week = 1, .weekday = 0, .hour = 2, .minute = 0};
};

}  // namespace MorlundS301
