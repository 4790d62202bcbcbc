#include "prompt/values/calendartext.h"

#include <array>
#include <bit>
#include <cmath>

#include <gtest/gtest.h>

#include "support/texts.h"

namespace {

using MorlundS301::SWCharString;
using Fields = std::array<WORD, 8>;

constexpr SYSTEMTIME kLeftover = {1, 1, 1, 1, 1, 1, 1, 1};

Fields FieldsOf(const SYSTEMTIME& record) {
    return std::bit_cast<Fields>(record);
}

TEST(CalendarText, ReadsDatesLenientlyAndKnowsWhichArePlain) {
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
        EXPECT_EQ(FieldsOf(record), (Fields{c.year, c.month, 0, c.day}));
        EXPECT_EQ(IsPlainCalendarText(c.text), c.plain);
    }
}

TEST(CalendarText, RefusesWhatIsNoDateForm) {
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

    const SYSTEMTIME& today = record.wDay == before.wDay ? before : after;
    EXPECT_EQ(FieldsOf(record),
              (Fields{today.wYear, today.wMonth, today.wDayOfWeek, today.wDay, 14, 5, 2, 0}));
}

TEST(CalendarText, WritesEachFormInPlaceOfTheOldText) {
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
    for (DATE date : {1e9, -1e9, HUGE_VAL, std::nan("")}) {
        EXPECT_EQ(Text(FormatDateText(date)), L"") << date;
        EXPECT_EQ(Text(FormatDateTimeText(date)), L" ") << date;
    }
}

TEST(GermanCalendarText, ShowsDatesInTheUsersFormats) {
    EXPECT_EQ(Text(FormatDateTimeText(39411.75)), L"25.11.2007 18:00:00");
}

}  // namespace
