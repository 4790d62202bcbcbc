/*
 * Holds dates, times of day, date-times, spans and time zones to values worked out beforehand.
 * Local fields pass through a zone, whose offset is the number of minutes to add to local time to
 * reach UTC. Tests that misuse the classes first create a RecordingSink, then look in it for the
 * text of the condition that failed. Reported() and Take() both use up what was recorded, so a
 * check sees just the reports made since the one before it.
 */
#include "morlund/time/stime.h"

#include <gtest/gtest.h>

#include "instants.h"
#include "support/recording_sink.h"

using namespace MorlundS301;

namespace {

constexpr STimeSpan kMillisecond(1);
constexpr STimeSpan kDay(kMillisecondsPerDay);

TEST(TimeSpan, PartsAreSummedInSixtyFourBitsEvenWithMixedSigns) {
    RecordingSink sink;
    // 100000 days are 8640000000000 ms, far beyond 32 bits, and 1:02:03.004 adds 3723004.
    EXPECT_EQ(STimeSpan(100000, 1, 2, 3, 4).TotalMilliseconds(), 8640003723004);
    // Minus 47 hours is cut toward zero to -1 day; rounding down would give -2.
    EXPECT_EQ(STimeSpan(-1, -23, 0, 0, 0).Days(), -1);
    EXPECT_TRUE(sink.Take().empty());

    // The sum is still right, 86400000 - 3600000, but parts of opposite signs are reported.
    EXPECT_EQ(STimeSpan(1, -1, 0, 0, 0).TotalMilliseconds(), 82800000);
    EXPECT_TRUE(sink.Reported(L"(nMilliseconds >= 0)) || ((nDays <= 0) && (nHours <= 0)"));
}

TEST(Date, OnlyDaysOfTheCalendarAreValid) {
    // 1600 is a leap year by the rule of 400, and 1500 because years before the change of 1582
    // follow the Julian rule of every fourth year.
    for (const SDate date : {SDate(2000, 2, 29), SDate(1600, 2, 29), SDate(1500, 2, 29), SDate(32767, 12, 31),
                             SDate(-4715, 1, 1)})
        EXPECT_TRUE(date.IsValid());
    // Several entries would pass if a number were cut short: month 257 is 1 in eight bits, year
    // 32768 turns negative in sixteen, and a span of 2^32 days is zero in thirty-two.
    for (const SDate date : {SDate(),
                             SDate(1900, 2, 29),
                             SDate(6700, 2, 29),
                             SDate(2001, 4, 31),
                             SDate(2001, 1, 0),
                             SDate(2001, 0, 1),
                             SDate(2001, 13, 1),
                             SDate(2001, 257, 1),
                             SDate(32768, 1, 1),
                             SDate(0, 1, 1),
                             SDate(0, 2, 29),
                             SDate(0, 12, 31),
                             SDateTime(0, 6, 15, STimeOfDay(0)).Date(kUtc),
                             SDate(-4716, 12, 31),
                             SDate(-4717, 11, 15),
                             SDate(INT16_MIN, 1, 1),
                             SDate(-4715, 1, 1) - kDay,
                             SDate(32767, 12, 31) + kDay,
                             SDate(SDate::kLastDayNumber + 1),
                             SDate(2000, 1, 1) + STimeSpan(kDay.TotalMilliseconds() << 32)})
        EXPECT_FALSE(date.IsValid());
    EXPECT_EQ(SDate(32767, 12, 31).DayNumber(), SDate::kLastDayNumber);
    EXPECT_EQ(SDate(2004, 2, SDate::kLastDayOfMonth), SDate(2004, 2, 29));
}

TEST(Date, TheCalendarSkipsTenDaysIn1582AndTheYearZero) {
    EXPECT_EQ(SDate(1582, 10, 15).DayNumber(), 2299160);
    EXPECT_EQ(SDate(1582, 10, 4) + kDay, SDate(1582, 10, 15));
    // 5 October lies in the gap. Counted on from the 4th it is the next day, which the calendar
    // calls the 15th.
    EXPECT_EQ(SDate(1582, 10, 5), SDate(1582, 10, 15));
    EXPECT_EQ(SDate(-1, 12, 31) + kDay, SDate(1, 1, 1));
}

TEST(Date, EveryDayFromTheEarliestYearOnConvertsBackToItselfAndIsTheWeekdayAfterTheDayBefore) {
    // Thursday is 4, so Sunday is 0. The loop takes its first weekday from the class itself and
    // passes through 1970, so this known day anchors the whole run.
    EXPECT_EQ(SDate(1970, 1, 1).DayOfWeek(), 4);
    int weekday = SDate(-4715, 1, 1).DayOfWeek();
    for (SDate date(-4715, 1, 1), last(7000, 1, 1); date < last; date += kDay) {
        int year, month, day;
        date.GetParts(year, month, day);
        // A plain test with FAIL() leaves at the first wrong day; an EXPECT could report each of
        // more than four million days.
        if (SDate(year, month, day) != date)
            FAIL() << date.DayNumber() << " is read as " << year << '-' << month << '-' << day;
        if (date.DayOfWeek() != weekday)
            FAIL() << date.DayNumber() << " is weekday " << date.DayOfWeek() << ", not " << weekday;
        weekday = (weekday + 1) % kDaysPerWeek;
    }
}

// 1 August 1999 is a Sunday. With weeks from Monday it makes up week 1 alone, the 2nd opens week
// 2, and the 30th, four weeks later, opens week 6.
TEST(Date, WeeksOfAMonthBeginOnTheGivenWeekday) {
    constexpr int kSunday = 0, kMonday = 1;
    EXPECT_EQ(SDate(1999, 8, 7).WeekOfMonth(kSunday), 1);
    EXPECT_EQ(SDate(1999, 8, 8).WeekOfMonth(kSunday), 2);
    EXPECT_EQ(SDate(1999, 8, 1).WeekOfMonth(kMonday), 1);
    EXPECT_EQ(SDate(1999, 8, 2).WeekOfMonth(kMonday), 2);
    EXPECT_EQ(SDate(1999, 8, 30).WeekOfMonth(kMonday), 6);
}

TEST(Date, OnlyWholeDaysMoveIt) {
    const SDate date(2000, 3, 1);
    // What is left of a span after its whole days is dropped, in either direction: one millisecond
    // moves nothing, and 1 day 23 hours moves one day.
    EXPECT_EQ(date - kMillisecond, date);
    EXPECT_EQ(date - STimeSpan(1, 23, 0, 0, 0), SDate(2000, 2, 29));
    // 100 years of 365 days and the 25 leap days from 1904 to 2000.
    EXPECT_EQ((date - SDate(1900, 3, 1)).Days(), 36525);
}

TEST(TimeOfDay, IsHeldInUtcAndWrapsAtMidnight) {
    const STimeZone india(-330, false);
    const STimeOfDay time(1, 2, 3, 4, india);
    // 01:02 less 330 minutes is 19:32 of the day before; a time of day keeps no trace of the
    // changed date.
    EXPECT_EQ(time, STimeOfDay(19, 32, 3, 4, kUtc));
    EXPECT_EQ(std::tuple(time.Hour(india), time.Minute(india), time.Second(), time.Millisecond()),
              std::tuple(1, 2, 3, 4));

    const STimeOfDay midnight(0), lastMoment(23, 59, 59, 999, kUtc);
    EXPECT_EQ(lastMoment + kMillisecond, midnight);
    // The three whole days drop out and one millisecond before midnight remains.
    EXPECT_EQ(midnight - STimeSpan(3, 0, 0, 0, 1), lastMoment);
    // A difference does not wrap as a sum does: 0 - 86399999 stays negative.
    EXPECT_EQ(midnight - lastMoment, kMillisecond - kDay);

    // The zone decides which comes first. In UTC, 19:32 is after 00:00; in India the same two read
    // 01:02 and 05:30.
    EXPECT_EQ(CompareTimeOfDay(time, midnight, kUtc), 1);
    EXPECT_EQ(CompareTimeOfDay(time, midnight, india), -1);
    EXPECT_EQ(CompareTimeOfDay(time, time, india), 0);
}

TEST(TimeOfDay, AFieldOutOfRangeIsReportedAndMakesItInvalid) {
    RecordingSink sink;
    // The first four tuples put one field just past its largest value. The last has an hour of -1,
    // which is refused although the reported condition names upper limits.
    for (const auto& [h, m, s, ms] :
         {std::tuple(24, 0, 0, 0), {0, 60, 0, 0}, {0, 0, 60, 0}, {0, 0, 0, 1000}, {-1, 0, 0, 0}}) {
        EXPECT_FALSE(STimeOfDay(h, m, s, ms, kEastern).IsValid());
        EXPECT_TRUE(sink.Reported(L"(false : "));

        // Starts from a valid midnight, so that the invalid state can come from Set() alone.
        STimeOfDay time(0);
        time.Set(h, m, s, ms, kUtc);
        EXPECT_FALSE(time.IsValid());
        EXPECT_TRUE(sink.Reported(L"(hour < 24) && (minute < 60) && (second < 60) && (millisecond < 1000)"));
    }
}

TEST(DateTime, SpansCarryIntoTheDateBothWays) {
    const SDateTime lastMoment(1999, 12, 31, 23, 59, 59, 999, kUtc);
    const SDateTime newYear = Utc(2000, 1, 1, 0, 0);
    EXPECT_EQ(lastMoment + kMillisecond, newYear);
    EXPECT_EQ(newYear - kMillisecond, lastMoment);
    // 365 days before 2000 is 1 January 1999, and the extra hour carries into the year before.
    EXPECT_EQ(newYear - STimeSpan(365, 1, 0, 0, 0), Utc(1998, 12, 31, 23, 0));
    EXPECT_EQ(Utc(1998, 12, 31, 23, 0) - newYear, STimeSpan(-365, -1, 0, 0, 0));
    // The date outweighs the time of day: 23:59 is the later time here, but on the earlier day.
    EXPECT_LT(lastMoment, newYear);
    EXPECT_GT(newYear + kMillisecond, newYear);
}

TEST(DateTime, AnInvalidHalfStaysSoAndReadingItIsReported) {
    const STimeSpan dayAndHour(1, 1, 0, 0, 0);
    // Each half takes its own part of the span. The date moves by the day while the missing time
    // stays missing, and below the time moves by the hour without a date.
    EXPECT_EQ(SDateTime(SDate(2000, 1, 1), {}) + dayAndHour, SDateTime(SDate(2000, 1, 2), {}));
    EXPECT_EQ(SDateTime(SDate(), STimeOfDay(0)) + dayAndHour,
              SDateTime(SDate(), STimeOfDay(kMillisecondsPerHour)));

    RecordingSink sink;
    SDate().Year();
    EXPECT_TRUE(sink.Reported(L"(IsValid() : "));
    STimeOfDay().Hour(kUtc);
    EXPECT_TRUE(sink.Reported(L"(IsValid() : "));
    SDateTime() - Utc(2000, 1, 1, 0, 0);
    const std::vector<std::wstring> reports = sink.Take();
    // One report for the whole subtraction, though both halves are invalid. It has to be an
    // ASSERT, because reports[0] is read next.
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find(L"IsValid() && datetime.IsValid()"), std::wstring::npos);
}

TEST(DateTime, FieldsAreShiftedByTheOffsetOfTheirOwnSeason) {
    // In July 240 minutes are added, so 22:30 becomes 02:30; in December 300 are, giving 03:30.
    EXPECT_EQ(SDateTime(2007, 7, 31, 22, 30, 0, 0, kEastern), Utc(2007, 8, 1, 2, 30));
    EXPECT_EQ(SDateTime(2007, 12, 31, 22, 30, 0, 0, kEastern), Utc(2008, 1, 1, 3, 30));
    EXPECT_EQ(Utc(2007, 8, 1, 2, 30).Hour(kEastern), 22);

    int year, month, day, weekday, hour, minute, second;
    Utc(2008, 1, 1, 3, 30).GetFields(year, month, day, weekday, hour, minute, second, kEastern);
    EXPECT_EQ(std::tuple(year, month, day, weekday, hour, minute, second),
              std::tuple(2007, 12, 31, 1, 22, 30, 0));
}

TEST(TimeZone, DaylightTimeBeginsAndEndsOnTheMillisecond) {
    // Rules read month.week.weekday, with week 5 as the last one, and their hours are local time
    // before the change. EST begins at 2:00 + 5 h = 7:00 UTC and ends at 2:00 + 4 h = 6:00. The
    // LHDT case shifts by half an hour and runs across the new year.
    const struct {
        const wchar_t* zone;
        SDateTime start, end;
    } cases[] = {
        {L"EST,300,EDT", Utc(2007, 3, 11, 7, 0), Utc(2007, 11, 4, 6, 0)},
        {L"EST,300,EDT", Utc(2015, 3, 8, 7, 0), Utc(2015, 11, 1, 6, 0)},
        {L"CET,-60,CEST;3.5.0,10.5.0/3:00", Utc(2021, 3, 28, 1, 0), Utc(2021, 10, 31, 1, 0)},
        {L"LHST,-630,LHDT,-30;10.1.0,4.1.0", Utc(2020, 10, 3, 15, 30), Utc(2021, 4, 3, 15, 0)},
    };
    for (const auto& [text, start, end] : cases) {
        SCOPED_TRACE(testing::Message() << text);
        const STimeZone zone(text);
        // The start belongs to daylight time and the end no longer does.
        EXPECT_FALSE(zone.IsDaylightTime(start - kMillisecond));
        EXPECT_TRUE(zone.IsDaylightTime(start));
        EXPECT_TRUE(zone.IsDaylightTime(end - kMillisecond));
        EXPECT_FALSE(zone.IsDaylightTime(end));
    }
    EXPECT_EQ(Text(kEastern.GetName(Utc(2007, 7, 1, 0, 0))), L"XDT");
    EXPECT_EQ(Text(kEastern.GetName(Utc(2007, 1, 1, 0, 0))), L"XST");
}

TEST(TimeZone, TheSkippedHourIsStandardTimeAndTheRepeatedOneDaylightTime) {
    // With false the fields are read as local time, although Utc() built them. 2:59 never occurs
    // on the day of the change, and 1:59 occurs twice in November.
    EXPECT_FALSE(kEastern.IsDaylightTime(Utc(2007, 3, 11, 2, 59), false));
    EXPECT_TRUE(kEastern.IsDaylightTime(Utc(2007, 3, 11, 3, 0), false));
    EXPECT_TRUE(kEastern.IsDaylightTime(Utc(2007, 11, 4, 1, 59), false));
    EXPECT_FALSE(kEastern.IsDaylightTime(Utc(2007, 11, 4, 2, 0), false));
}

TEST(TimeZone, ATimeOfDayIsShiftedByTheOffsetOfThisMoment) {
    // Daylight time ends ten days after the last Saturday of December, after every instant of the year, and
    // begins an hour later: whatever today is, it is daylight time.
    const STimeZone zone(L"XST,300,XDT;12.5.6/255:00,12.5.6/255:00");
    // Both rules name the same local moment, but the beginning is converted with 300 minutes and
    // the end with 240, hence the hour between them. The checks below mean nothing without
    // daylight time, so this one stops the test.
    ASSERT_TRUE(zone.IsDaylightTime(SDateTime::Now()));
    EXPECT_EQ(zone.GetCurrentOffset(), STimeSpan(240 * kMillisecondsPerMinute));
    const STimeOfDay tenOClock(10, 0, 0, 0, zone);
    EXPECT_EQ(tenOClock, STimeOfDay(14 * kMillisecondsPerHour));
    EXPECT_EQ(tenOClock.Hour(zone), 10);
}

TEST(TimeZone, TextIsFilledUpWithDefaultsAndReadsBackUnchanged) {
    // A zone with a daylight name gets -60 and the default rules. Once rules are begun, a missing
    // time becomes 02:00 if both dates are there, but a list that breaks off early is filled with
    // zeros.
    const std::pair<const wchar_t*, const wchar_t*> cases[] = {
        {L"Nowhere", L"Nowhere,0"},
        {L"100%^1,33-0", L"100%^1,-330"},
        {L"EST,300,EDT", L"EST,300,EDT,-60;3.2.0/02:00,11.1.0/02:00"},
        {L"EST,300,EDT,-30;4,1,0/1,30,10,5,6/23,5", L"EST,300,EDT,-30;4.1.0/01:30,10.5.6/23:05"},
        {L"EST,300,EDT;4,1,0,10,5,0", L"EST,300,EDT,-60;4.1.0/02:00,10.5.0/02:00"},
        {L"EST,300,EDT;4,1", L"EST,300,EDT,-60;4.1.0/00:00,0.0.0/00:00"},
    };
    for (const auto& [text, full] : cases) {
        EXPECT_EQ(Text(STimeZone(text).ToString()), full);
        // The full text has to come back as itself, so that storing and reading a zone again
        // changes nothing.
        EXPECT_EQ(Text(STimeZone(full).ToString()), full);
    }
}

}  // namespace
