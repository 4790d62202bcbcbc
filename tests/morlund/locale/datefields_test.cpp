#include <gtest/gtest.h>

#include "lcids.h"
#include "morlund/locale/slocale.h"
#include "morlund/time/stime.h"
#include "support/recording_sink.h"
#include "support/texts.h"

using namespace MorlundS301;

namespace {

// A date before the year 1 is shown with the year that it has, as the picture shows it.
TEST(LocaleDateStyle, ShowsTheYearOfADateBeforeTheYearOne) {
    for (const SDate date : {SDate(-44, 3, 15), SDate(-1, 12, 31), SDate(-100, 6, 1), SDate(-4715, 1, 1)}) {
        SCOPED_TRACE(testing::Message() << Text(date.Format(L"yyy-MM-dd")));
        EXPECT_EQ(Text(SLocale::FormatDate(kGerman, date)), Text(date.Format(L"dd.MM.yy")));
    }
    const SDateTime noon(SDate(-44, 3, 15), STimeOfDay(12 * kMillisecondsPerHour));
    EXPECT_EQ(Text(SLocale::FormatDateTime(kGerman, noon, STimeZone::TZ_UTC())), L"15.03.44, 12:00:00");
}

// Our leap years before the year 1 are not ICU's. A leap day that ICU lacks is shown by the picture, never
// as 1 March.
TEST(LocaleDateStyle, ALeapDayThatIcuLacksIsShownByThePicture) {
    RecordingSink sink;
    const SDate leapDay(-44, 2, 29);
    ASSERT_TRUE(leapDay.IsValid());
    EXPECT_EQ(Text(SLocale::FormatDate(kGerman, leapDay)), L"-44/2/29");
    const SDateTime noon(leapDay, STimeOfDay(12 * kMillisecondsPerHour));
    EXPECT_EQ(Text(SLocale::FormatDateTime(kGerman, noon, STimeZone::TZ_UTC())), L"-44/2/29 12:00:00");
    EXPECT_TRUE(sink.Reported(L"FALSE"));

    // A leap day that both calendars have is shown in the style.
    EXPECT_EQ(Text(SLocale::FormatDate(kGerman, SDate(1500, 2, 29))), L"29.02.00");
}

// Fields that name no moment are refused, never shown as the moment that the calendar would move them to.
TEST(LocaleDateStyle, FieldsThatNameNoMomentAreRefused) {
    struct Fields {
        int year, month, day, hour, minute, second;
    };
    const Fields noMoments[] = {
        {0, 3, 15, 12, 0, 0},      // there is no year 0: it would be shown as the year -1
        {2007, 3, 9, 12, 60, 0},   // the next hour
        {2007, 3, 9, 12, 0, 60},   // the next minute
        {2007, 3, 9, 12, -1, 0},   // the hour before
        {2007, 3, 9, 12, 30, -1},  // the minute before
        {2007, 3, 9, 24, 0, 0},    // the next day
        {2007, 2, 29, 12, 0, 0},   // 1 March
    };
    RecordingSink sink;
    for (const auto& [year, month, day, hour, minute, second] : noMoments) {
        SCOPED_TRACE(testing::Message()
                     << year << '-' << month << '-' << day << ' ' << hour << ':' << minute << ':' << second);
        SWCharString text = L"before";
        EXPECT_FALSE(SLocale::FormatDateFields(kGerman, year, month, day, hour, minute, second,
                                               SLocale::kDateTimeStyle, text));
        EXPECT_EQ(Text(text), L"before");
        EXPECT_TRUE(sink.Reported(L"FALSE"));
    }

    // Their neighbours are moments.
    SWCharString text;
    EXPECT_TRUE(SLocale::FormatDateFields(kGerman, -1, 3, 15, 12, 0, 0, SLocale::kDateTimeStyle, text));
    EXPECT_EQ(Text(text), L"15.03.01, 12:00:00");
    EXPECT_TRUE(SLocale::FormatDateFields(kGerman, 2007, 3, 9, 23, 59, 59, SLocale::kDateTimeStyle, text));
    EXPECT_EQ(Text(text), L"09.03.07, 23:59:59");
}

}  // namespace
