/*
 * Converts date-times to SYSTEMTIME by the free function and by the member function, and expects
 * both to refuse years before 1 with a cleared structure and one report.
 */
#include <gtest/gtest.h>

#include "instants.h"
#include "morlund/time/sic_sdatetime_systemtime.h"
#include "support/recording_sink.h"

using namespace MorlundS301;

namespace {

auto FieldsOf(const SYSTEMTIME& t) {
    return std::tuple(t.wYear, t.wMonth, t.wDay, t.wDayOfWeek, t.wHour, t.wMinute, t.wSecond,
                      t.wMilliseconds);
}

// A SYSTEMTIME holds no year before 1. Such a date is refused as a value that is not valid is, and never
// handed out as another year.
TEST(SystemTimeYears, ADateThatTheStructureCannotHoldIsRefused) {
    RecordingSink sink;
    // Midnight UTC is still the previous evening 300 minutes to the west. There firstDay falls
    // into the year -1, and firstMidnight falls before the earliest valid date.
    const SDateTime firstMidnight(SDate(-4715, 1, 1), STimeOfDay(0));
    const STimeZone west(300, false);
    const SDateTime firstDay(SDate(1, 1, 1), STimeOfDay(0));
    for (const auto& [dateTime, zone] : {std::pair(SDateTime(SDate(-44, 3, 15), STimeOfDay(0)), &kUtc),
                                         {SDateTime(SDate(-1, 12, 31), STimeOfDay(0)), &kUtc},
                                         {firstDay, &west},
                                         {firstMidnight, &west}}) {
        SCOPED_TRACE(testing::PrintToString(dateTime));
        EXPECT_EQ(FieldsOf(SDateTimeToSystemTime(&dateTime, *zone)), FieldsOf({}));
        EXPECT_TRUE(sink.Reported(L"Input SDateTime value is NULL or not valid"));

        SYSTEMTIME fields{};
        // A year set beforehand shows that a refusal clears the structure instead of leaving it as
        // it was.
        fields.wYear = 2000;
        EXPECT_FALSE(dateTime.ToSystemTime(&fields, *zone));
        EXPECT_EQ(FieldsOf(fields), FieldsOf({}));
        EXPECT_EQ(sink.Take().size(), 1u);
    }

    SYSTEMTIME fields;
    ASSERT_TRUE(firstDay.ToSystemTime(&fields, kUtc));
    // The first day that fits is a Saturday, weekday 6.
    EXPECT_EQ(FieldsOf(fields), std::tuple(1, 1, 1, 6, 0, 0, 0, 0));
    EXPECT_TRUE(sink.Take().empty());
}

}  // namespace
