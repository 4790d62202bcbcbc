/*
 * Checks the reading and writing of the Date, Time and DateTime forms, and the display of dates to
 * the user. The Parse functions are lenient and may store another number than the text holds, so
 * IsPlainCalendarText tells which texts mean what they say. CalendarTypeOf(...).Read is the strict
 * way in and also refuses moments that do not exist. The German test expects the formats of a
 * German user.
 */
#include "prompt/values/calendartext.h"

#include <array>
#include <bit>
#include <cmath>

#include <gtest/gtest.h>

#include "prompt/values/valuetype.h"
#include "support/texts.h"

namespace {

using MorlundS301::SWCharString;
using Fields = std::array<WORD, 8>;

// Starting from ones shows up a field that a parser forgets to set, which a zeroed record would
// hide.
constexpr SYSTEMTIME kLeftover = {1, 1, 1, 1, 1, 1, 1, 1};

// SYSTEMTIME has no comparison of its own, but an array of its eight words does. The order is
// year, month, day of week, day, hour, minute, second, milliseconds.
Fields FieldsOf(const SYSTEMTIME& record) {
    return std::bit_cast<Fields>(record);
}

TEST(CalendarText, ReadsDatesLenientlyAndKnowsWhichArePlain) {
    // Fields are cut to 16 bits, so 65539 is stored as 3 and -1 as 65535, and an empty field
    // becomes 0. Month 13 and day 45 still count as plain, since plainness is about the writing
    // and not the calendar.
    const struct {
        const wchar_t* text;
        WORD year, month, day;
        bool plain;
    } cases[] = {
        {L"Date( 2007, 3, 9 )", 2007, 3, 9, true},
        {L"  dATE (2007 ,\t03,9)  ", 2007, 3, 9, true},
        {L"Date( 65535, 13, 45 )", 65535, 13, 45, true},
        {L"Date( 2007, 3, 9 ) and, more)", 2007, 3, 9, false},
        {L"Date( 2007.5, 3, 9 )", 2007, 3, 9, false},
        {L"Date( 2007, 3, 9 1, 2 )", 2007, 3, 9, false},
        {L"Date( 2007, , 9 )", 2007, 0, 9, false},
        {L"Date( 2007, 65539, 9 )", 2007, 3, 9, false},
        {L"Date( -1, 3, 9 )", 65535, 3, 9, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.text));
        SYSTEMTIME record = kLeftover;
        ASSERT_TRUE(ParseDateValueText(c.text, record));
        // The fields not named here are zero, so a date also clears the time of day and the day of
        // the week.
        EXPECT_EQ(FieldsOf(record), (Fields{c.year, c.month, 0, c.day}));
        EXPECT_EQ(IsPlainCalendarText(c.text), c.plain);
    }
}

TEST(CalendarText, RefusesWhatIsNoDateForm) {
    // Even the lenient parser has limits: it needs the right keyword, exactly three fields and
    // both brackets in order. 2147483648 is one more than a signed 32-bit number can hold.
    for (const wchar_t* text :
         {L"", L"Date( 2007, 3 )", L"Date( 2007, 3 ), 9 )", L"Date 2007, 3, 9 )", L"Date( 2007, 3, 9",
          L"Date) 2007, 3, 9 (", L"Date( 2007, 3, 9, 1 )", L"Date( +2007, 3, 9 )", L"Date( 2007, 3, 9th )",
          L"Date( 2147483648, 3, 9 )", L"( 2007, 3, 9 )", L"Time( 2007, 3, 9 )", L"DateTime( 2007, 3, 9 )"}) {
        SYSTEMTIME record;
        EXPECT_FALSE(ParseDateValueText(text, record)) << text;
    }

    // A host's text is read to its end.
    const SWCharString withNull(std::wstring_view(L"Date\0x( 2007, 3, 9 )", 20));
    SYSTEMTIME record;
    EXPECT_FALSE(ParseDateValueText(withNull, record));
    EXPECT_FALSE(IsPlainCalendarText(withNull));
}

// Where the parsers read another moment than the text says, or one that cannot be, the value is read as none.
TEST(CalendarText, ReadsOnlyATextThatSaysOneMomentThatExists) {
    // 67560 is 65536 + 2024 and 65544 is 65536 + 8, so cut to 16 bits they would pass as the year
    // 2024 and the hour 8. Date( 0, 0, 0 ) is read although no such day exists, but a zero year
    // with a real month and day is not.
    const struct {
        TzReportVariableValueType type;
        const wchar_t* text;
        bool read;
    } cases[] = {
        {tzRVDate, L"  dATE (2007 ,\t03,9)  ", true},
        {tzRVDate, L"Date( 0, 0, 0 )", true},
        {tzRVDate, L"Date( 2024, 2, 29 )", true},
        {tzRVDate, L"Date( 65535, 12, 31 )", true},
        {tzRVDate, L"Date( 2023, 2, 29 )", false},
        {tzRVDate, L"Date( 2007, 13, 1 )", false},
        {tzRVDate, L"Date( 0, 3, 9 )", false},
        {tzRVDate, L"Date( 67560, 3, 9 )", false},
        {tzRVDate, L"Date( 2007, 3, 9.7 )", false},
        {tzRVDate, L"Date( 2007, 3, 9 5 )", false},
        {tzRVDate, L"Date( 2007, 3, 9 ) 8:30", false},
        {tzRVDate, L"Date( -1, 3, 9 )", false},
        {tzRVDate, L"Date( 2007, 3 )", false},
        {tzRVTime, L"TIME ( 23, 59, 59 )", true},
        {tzRVTime, L"Time( 24, 0, 0 )", false},
        {tzRVTime, L"Time( 12, 0, 0.5 )", false},
        {tzRVTime, L"Time( 65544, 30, 0 )", false},
        {tzRVDateTime, L"DateTime( 2007, 3, 9, 14, 5, 0 )", true},
        {tzRVDateTime, L"DateTime( 2007, 3, 9, 14 30, 5, 0 )", false},
        {tzRVDateTime, L"DateTime( 2007, 3, 9, 14, 60, 0 )", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CalendarTypeOf(c.type).Read(c.text).has_value(), c.read) << testing::PrintToString(c.text);

    const std::optional<SYSTEMTIME> record =
        CalendarTypeOf(tzRVDateTime).Read(L"datetime(2007,03,09,14,05,02)");
    ASSERT_TRUE(record);
    EXPECT_EQ(FieldsOf(*record), (Fields{2007, 3, 0, 9, 14, 5, 2, 0}));
}

TEST(CalendarText, ReadsAllSixFieldsOfADateTime) {
    SYSTEMTIME record = kLeftover;
    ASSERT_TRUE(ParseDateTimeValueText(L"datetime( 2007, 3, 9, 14, 5, 2 )", record));
    EXPECT_EQ(FieldsOf(record), (Fields{2007, 3, 0, 9, 14, 5, 2, 0}));
    EXPECT_FALSE(ParseDateTimeValueText(L"DateTime( 2007, 3, 9, 14, 5 )", record));
}

TEST(CalendarText, PutsATimeOnTodaysDate) {
    SYSTEMTIME before, after, record = kLeftover;
    GetSystemTime(&before);
    ASSERT_TRUE(ParseTimeValueText(L"Time( 14, 5, 2 )", record));
    GetSystemTime(&after);

    // Midnight may pass between the two clock readings, so the record may carry either date. The
    // date is that of UTC, as GetSystemTime gives it.
    const SYSTEMTIME& today = record.wDay == before.wDay ? before : after;
    EXPECT_EQ(FieldsOf(record),
              (Fields{today.wYear, today.wMonth, today.wDayOfWeek, today.wDay, 14, 5, 2, 0}));
}

TEST(CalendarText, WritesEachFormInPlaceOfTheOldText) {
    // The day of the week and the milliseconds are set to show that neither gets into the text.
    const SYSTEMTIME record = {2007, 3, 5, 9, 14, 5, 0, 999};
    SWCharString text = L"old";
    EXPECT_TRUE(MakeDateValueText(record, text));
    EXPECT_EQ(Text(text), L"Date( 2007, 3, 9 )");
    EXPECT_TRUE(MakeTimeValueText(record, text));
    EXPECT_EQ(Text(text), L"Time( 14, 5, 0 )");
    EXPECT_TRUE(MakeDateTimeValueText(record, text));
    EXPECT_EQ(Text(text), L"DateTime( 2007, 3, 9, 14, 5, 0 )");
}

TEST(CalendarText, ShowsNothingForADateOutOfRange) {
    // For these dates both halves of the date and time come out empty, and the blank between them
    // is what remains.
    for (DATE date : {1e9, -1e9, HUGE_VAL, std::nan("")}) {
        EXPECT_EQ(Text(FormatDateText(date)), L"") << date;
        EXPECT_EQ(Text(FormatDateTimeText(date)), L" ") << date;
    }
}

TEST(GermanCalendarText, ShowsDatesInTheUsersFormats) {
    // A DATE counts days from 30 December 1899, so 39411 is 25 November 2007 and .75 of a day is
    // 18:00.
    EXPECT_EQ(Text(FormatDateTimeText(39411.75)), L"25.11.2007 18:00:00");
}

}  // namespace
