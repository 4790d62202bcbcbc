/*
 * Checks the exchange of SDateTime with OLE dates, SYSTEMTIME, tm and time_t. Long loops compare
 * it day by day with std::chrono, OLE Automation and the Windows zone rules, and tables cover the
 * edges. Much turns on the calendar: SDateTime is Julian up to 4 October 1582 and Gregorian from
 * 15 October, while OLE Automation counts Gregorian days throughout. The later tests cover missing
 * and invalid values, which must give zeros or an invalid date and, for the conversions out of
 * SDateTime, a report.
 */
#include <windows.h>

#include <oleauto.h>

#include <chrono>
#include <cmath>

#include <gtest/gtest.h>

#include "instants.h"
#include "morlund/time/sic_sdatetime_date.h"
#include "morlund/time/sic_sdatetime_systemtime.h"
#include "morlund/time/sic_sdatetime_tm.h"
#include "support/recording_sink.h"

using namespace MorlundS301;

namespace {

// SDate's number for 1 January 1970; adding chrono's days since then gives the day number
// expected.
constexpr int kUnixEpochDayNumber = 2440587;

// SYSTEMTIME has no comparison of its own, but a tuple can be compared and printed.
auto FieldsOf(const SYSTEMTIME& t) {
    return std::tuple(t.wYear, t.wMonth, t.wDay, t.wDayOfWeek, t.wHour, t.wMinute, t.wSecond,
                      t.wMilliseconds);
}

// Goes through date arithmetic instead of the time_t conversions, so it can serve to check them.
std::time_t UnixTimeOf(const SDateTime& dateTime) {
    return (dateTime - Utc(1970, 1, 1, 0, 0)).TotalMilliseconds() / kMillisecondsPerSecond;
}

TEST(Interchange, EveryDayOfEightCenturiesAgreesWithChronoAndOleAutomation) {
    using namespace std::chrono;
    // Begins with the first Gregorian day, since chrono extends that calendar backwards and would
    // name earlier days differently.
    for (sys_days day = 1582y / 10 / 15; day < sys_days(2401y / 1 / 1); day += days(1)) {
        const year_month_day named(day);
        const int sinceUnixEpoch = day.time_since_epoch().count();
        // Unsigned, because days before 1970 are negative and so would be their remainders: -1
        // becomes 4294967295, which gives hour 15.
        const unsigned variation = sinceUnixEpoch;
        // The three divisors differ, so hour, minute and second vary independently from day to
        // day. Milliseconds stay 0, as VariantTimeToSystemTime does not deliver them.
        const SDateTime ours(int{named.year()}, unsigned{named.month()}, unsigned{named.day()},
                             variation % 24, variation % 59, variation % 53, 0, kUtc);
        ASSERT_EQ(ours.GetDate().DayNumber(), kUnixEpochDayNumber + sinceUnixEpoch);
        ASSERT_EQ(ours.DayOfWeek(kUtc), int(weekday(day).c_encoding()));

        SYSTEMTIME fields = SDateTimeToSystemTime(&ours, kUtc);
        DATE theirs;
        ASSERT_TRUE(SystemTimeToVariantTime(&fields, &theirs));
        ASSERT_EQ(SDateTime(theirs, kUtc), ours);

        SYSTEMTIME readByOle;
        ASSERT_TRUE(VariantTimeToSystemTime(ours.ToOleDate(kUtc), &readByOle));
        ASSERT_EQ(FieldsOf(readByOle), FieldsOf(fields));
    }
}

TEST(Interchange, EveryJulianDayFromTheYear100KeepsItsNameInOleAutomation) {
    // The year 100 is the earliest that OLE Automation takes; the loop ends after 4 October 1582,
    // the last Julian day.
    for (SDate date(100, 1, 1); date < SDate(1582, 10, 5); date += STimeSpan(1, 0, 0, 0, 0)) {
        int year, month, day;
        date.GetParts(year, month, day);
        const SDateTime ours(date, STimeOfDay(0));

        // A leap day that the Gregorian calendar lacks is the first of March there.
        const bool julianOnly = month == 2 && day == 29 && year % 100 == 0 && year % 400 != 0;
        SYSTEMTIME named{WORD(year), WORD(julianOnly ? 3 : month), 0, WORD(julianOnly ? 1 : day), 0, 0, 0, 0};
        DATE theirs;
        ASSERT_TRUE(SystemTimeToVariantTime(&named, &theirs)) << year << '-' << month << '-' << day;
        ASSERT_EQ(ours.ToOleDate(kUtc), theirs) << year << '-' << month << '-' << day;
        // Two Julian days share that OLE date, and reading it gives 1 March, so the leap day
        // cannot come back.
        if (!julianOnly) {
            ASSERT_EQ(SDateTime(theirs, kUtc), ours);
        }
    }
}

TEST(OleDate, TheFractionCountsForwardAndIsRoundedToTheMillisecond) {
    // The whole part picks the day and the fraction runs forward from its midnight even below
    // zero: -1.75 is 18:00 on 29 December, not 06:00 on the 28th.
    const std::pair<DATE, SDateTime> cases[] = {
        {0.0, Utc(1899, 12, 30, 0, 0)},
        {-0.25, Utc(1899, 12, 30, 6, 0)},
        {-1.75, Utc(1899, 12, 29, 18, 0)},
        {1.5, Utc(1899, 12, 31, 12, 0)},
    };
    for (const auto& [oleDate, dateTime] : cases) {
        EXPECT_EQ(SDateTime(oleDate, kUtc), dateTime);
        EXPECT_DOUBLE_EQ(dateTime.ToOleDate(kUtc), oleDate);
    }
    // 0.25 and -0.25 are the same instant. It is written as -0.25, so 0.25 is checked for reading
    // alone.
    EXPECT_EQ(SDateTime(0.25, kUtc), Utc(1899, 12, 30, 6, 0));
    // 1e-9 of a day is 0.0864 ms, which rounds up to midnight; cutting it off would give the last
    // millisecond of 1999.
    EXPECT_EQ(SDateTime(36526 - 1e-9, kUtc), Utc(2000, 1, 1, 0, 0));

    const SDateTime precise(9999, 7, 31, 23, 59, 59, 999, kEastern);
    EXPECT_EQ(SDateTime(precise.ToOleDate(kEastern), kEastern), precise);
    // Noon in the zone given is 17:00 UTC, and the text shows UTC.
    EXPECT_EQ(Text(OleDateToString(36526.5, kEastern)), L"2000-01-01 17:00:00");
}

TEST(OleDate, JulianDatesKeepTheirYearMonthAndDay) {
    const auto oleDateOf = [](WORD year, WORD month, WORD day) {
        SYSTEMTIME fields{year, month, 0, day, 0, 0, 0, 0};
        DATE oleDate = 0;
        // EXPECT, since ASSERT cannot be used in a function that returns a value.
        EXPECT_TRUE(SystemTimeToVariantTime(&fields, &oleDate));
        return oleDate;
    };
    for (const auto& [year, month, day] :
         {std::tuple(100, 3, 1), {1200, 2, 29}, {1500, 2, 28}, {1500, 3, 1}, {1582, 10, 4}}) {
        EXPECT_EQ(SDateTime(oleDateOf(year, month, day), kUtc), Utc(year, month, day, 0, 0));
        EXPECT_EQ(Utc(year, month, day, 0, 0).ToOleDate(kUtc), oleDateOf(year, month, day));
    }

    // Dates of only one of the two calendars.
    EXPECT_EQ(Utc(1500, 2, 29, 0, 0).ToOleDate(kUtc), oleDateOf(1500, 3, 1));
    EXPECT_EQ(SDateTime(oleDateOf(1582, 10, 5), kUtc), Utc(1582, 9, 25, 0, 0));
    EXPECT_EQ(SDateTime(oleDateOf(1582, 10, 14), kUtc), Utc(1582, 10, 4, 0, 0));
}

TEST(Interchange, StructuresHoldTheClockOfTheZone) {
    const SDateTime instant(2008, 8, 1, 2, 3, 4, 5, kUtc);

    SYSTEMTIME systemTime;
    ASSERT_TRUE(instant.ToSystemTime(&systemTime, kEastern));
    // Daylight time makes the zone four hours behind, so 02:03 becomes 22:03 on Thursday 31 July.
    EXPECT_EQ(FieldsOf(systemTime), std::tuple(2008, 7, 31, 4, 22, 3, 4, 5));
    EXPECT_EQ(SDateTime(&systemTime, kEastern), instant);

    const std::tm t = SDateTimeToTm(&instant, kEastern);
    EXPECT_EQ(std::tuple(t.tm_year, t.tm_mon, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec),
              std::tuple(108, 6, 31, 22, 3, 4));
    // 31 July is day 213 of a leap year, and tm counts from 0.
    EXPECT_EQ(std::tuple(t.tm_wday, t.tm_yday, t.tm_isdst), std::tuple(4, 212, 1));
    // tm has no milliseconds, so the 5 are lost on the way back.
    EXPECT_EQ(SDateTime(&t, kEastern), instant - STimeSpan(5));
}

TEST(Interchange, WhatIsNoDateGivesAnInvalidValue) {
    for (const DATE oleDate : {std::nan(""), HUGE_VAL, 1e10, -1e10})
        EXPECT_FALSE(SDateTimeFromOleDate(oleDate).IsValid());
    EXPECT_FALSE(SDateTimeFromSystemTime(nullptr).IsValid());

    // There is no year 0.
    const SYSTEMTIME yearZero{0, 6, 0, 15, 12, 0, 0, 0};
    std::tm tmYearZero{};
    // tm counts years from 1900, so this is the year 0.
    tmYearZero.tm_year = -1900;
    tmYearZero.tm_mon = 5;
    tmYearZero.tm_mday = 15;
    for (const SDateTime& dateTime :
         {SDateTime(&yearZero, kUtc), SDateTime(&tmYearZero, kUtc), SDateTime(0, 6, 15, 12, 0, 0, 0, kUtc)})
        EXPECT_FALSE(dateTime.IsValid());

    RecordingSink sink;
    // The cast chooses the constructor; a bare nullptr would fit several pointer types.
    EXPECT_FALSE(SDateTime(static_cast<std::tm*>(nullptr), kUtc).IsValid());
    EXPECT_TRUE(sink.Reported(L"pTm is NULL"));
    // -1 is what the run time returns for a failed conversion, so it is refused although it could
    // also mean the last second of 1969.
    EXPECT_FALSE(SDateTime(std::time_t{-1}, kUtc).IsValid());
    EXPECT_TRUE(sink.Reported(L"time_t is invalid"));
}

TEST(Interchange, TheFirstDaysOfTheCalendarHaveTheirWeekdays) {
    // Near the lower end of the day numbers, the weekday must still come out between 0 and 6, with
    // 1 for Monday.
    const SDateTime second(SDate(-4715, 1, 2), STimeOfDay(0));
    EXPECT_EQ(second.DayOfWeek(kUtc), 1);
    EXPECT_EQ(SDateTimeToTm(&second, kUtc).tm_wday, 1);
}

TEST(Interchange, AMissingOrInvalidValueGivesZerosAndAReport) {
    RecordingSink sink;
    const SDateTime halfValid(SDate(2000, 1, 1), {});
    // Valid, but the evening before the calendar's first day in the zone; and the mirror of it.
    const SDateTime firstMidnight(SDate(-4715, 1, 1), STimeOfDay(0));
    const STimeZone west(300, false);
    // 23:00 on the last day; two hours further east it is already 01:00 on a day that does not
    // exist.
    const SDateTime lastEvening(SDate(32767, 12, 31), STimeOfDay(23 * kMillisecondsPerHour));
    const STimeZone east(-120, false);
    const SDateTime beyondTheLast = lastEvening + STimeSpan(kMillisecondsPerHour);
    for (const auto& [dateTime, zone] : {std::pair(&halfValid, &kUtc),
                                         {static_cast<const SDateTime*>(nullptr), &kUtc},
                                         {&firstMidnight, &west},
                                         {&lastEvening, &east},
                                         {&beyondTheLast, &kUtc}}) {
        EXPECT_EQ(FieldsOf(SDateTimeToSystemTime(dateTime, *zone)), FieldsOf({}));
        EXPECT_EQ(SDateTimeToTm(dateTime, *zone).tm_mday, 0);
        EXPECT_EQ(SDateTimeToOleDate(dateTime, *zone), 0.0);
        EXPECT_TRUE(sink.Reported(L"Input SDateTime value is NULL or not valid"));
    }
    // This conversion takes no zone, so the rows that depend on one are left out.
    for (const SDateTime* dateTime : {&halfValid, static_cast<const SDateTime*>(nullptr)}) {
        EXPECT_EQ(SDateTimeToTimeT(dateTime), 0);
        EXPECT_TRUE(sink.Reported(L"Input SDateTime value is NULL or not valid"));
    }
    // The value itself is valid; what failed above was its clock in the eastern zone.
    EXPECT_NE(SDateTimeToOleDate(&lastEvening, kUtc), 0.0);
    EXPECT_TRUE(sink.Take().empty());

    // The members report once what the conversions would report again.
    SYSTEMTIME systemTime;
    EXPECT_FALSE(halfValid.ToSystemTime(&systemTime, kUtc)) << "zeros are no time";
    EXPECT_EQ(FieldsOf(systemTime), FieldsOf({}));
    EXPECT_EQ(halfValid.ToTimeT(STimeZone::TZ_Local()), 0);
    EXPECT_EQ(beyondTheLast.ToOleDate(kUtc), 0.0);
    // One report for each of the three calls above.
    EXPECT_EQ(sink.Take().size(), 3u);

    EXPECT_FALSE(Utc(2000, 1, 1, 0, 0).ToSystemTime(nullptr, kUtc));
    // A time_t is made for the local zone alone, so another zone is reported.
    Utc(2000, 1, 1, 0, 0).ToTimeT(kUtc);
    EXPECT_TRUE(sink.Reported(L"&tZone == &STimeZone::TZ_Local()"));
}

TEST(LocalZone, AgreesWithWindowsAndTheRunTimeAllYear) {
    TIME_ZONE_INFORMATION zone;
    GetTimeZoneInformation(&zone);
    // GetTimeZoneInformation gives the rules now in force, so the comparison keeps to the current
    // year.
    const int year = SDate::Today(kUtc).Year();
    for (SDateTime noon = Utc(year, 1, 1, 12, 0); noon.Year(kUtc) == year; noon += STimeSpan(1, 0, 0, 0, 0)) {
        SYSTEMTIME utc = SDateTimeToSystemTime(&noon, kUtc), local;
        ASSERT_TRUE(SystemTimeToTzSpecificLocalTime(&zone, &utc, &local));
        ASSERT_EQ(FieldsOf(SDateTimeToSystemTime(&noon)), FieldsOf(local));
        ASSERT_EQ(SDateTimeToTimeT(&noon), UnixTimeOf(noon));
        ASSERT_EQ(SDateTimeFromTimeT(UnixTimeOf(noon)), noon);
    }
}

TEST(LocalZone, DoesNotShiftTheClock) {
    // Reading the clock before and after brackets Now() without a tolerance; an offset of the zone
    // would fall outside. Equality is allowed, as whole seconds are compared.
    const std::time_t before = std::time(nullptr);
    const std::time_t now = UnixTimeOf(SDateTime::Now());
    EXPECT_LE(before, now);
    EXPECT_LE(now, std::time(nullptr));
}

}  // namespace
