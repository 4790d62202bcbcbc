/*
 * Checks how dates and times become text: by picture, by the names of the thread's locale, in the
 * style of a given locale and as message arguments. Expected texts are mostly literals, but one
 * test walks the calendar from below its first day to today and builds them from the date's parts.
 * Zones are given in minutes west of Greenwich, so a positive one moves the clock back, often into
 * the day before. Invalid halves must give empty fields while the separators stay.
 */
#include <functional>

#include <gtest/gtest.h>

#include "instants.h"
#include "morlund/locale/slocale.h"
#include "morlund/text/messageformatter.h"
#include "morlund/time/datenames.h"
#include "morlund/time/sic_sdatetime_date.h"
#include "support/recording_sink.h"

using namespace MorlundS301;

namespace {

constexpr LCID kGerman = 0x0407;

// A Sunday. Month, day, hour, minute and second have one digit each, so padding shows.
const SDateTime kSample(2007, 3, 4, 5, 6, 7, 89, kUtc);

TEST(Picture, FieldsAndLiteralsAreFilledIn) {
    // A run longer than its longest known form counts as that form, so HHH gives "05". Either
    // quote encloses literal text and may contain the other; a quote left open runs to the end.
    const std::pair<const wchar_t*, const wchar_t*> cases[] = {
        {L"yyyy-MM-dd@HH:mm:ss.SS", L"2007-03-04@05:06:07.089"},
        {L"y yy yyy M d H h m s S", L"7 07 2007 3 4 5 5 6 7 89"},
        {L"yyyyMMdd_HHHmmmsssSSSS", L"20070304_050607089"},
        {L"ddd dddd MMM MMMMM t tt", L"Sun Sunday Mar March A AM"},
        {L"'y'yyyy\"it's\"''d", L"y2007it's4"},
        {L"d'", L"4"},
        {L"d 'days", L"4 days"},
        {L"", L""},
    };
    for (const auto& [picture, text] : cases)
        EXPECT_EQ(Text(kSample.Format(picture, kUtc)), text);
    // The two-digit year drops the sign, and a date alone formats its time as midnight.
    EXPECT_EQ(Text(SDate(-44, 3, 15).Format(L"yyyy yy HH:mm.SS")), L"-44 44 00:00.000");
}

// The texts between the bars.
std::vector<std::wstring> Split(const std::wstring& text) {
    // Starts with one part, so n bars always give n + 1 parts and empty fields keep their
    // position.
    std::vector<std::wstring> parts(1);
    for (const wchar_t unit : text) {
        if (unit == L'|')
            parts.emplace_back();
        else
            parts.back().push_back(unit);
    }
    return parts;
}

// Meant for numbers from 0 up; a minus sign would end up behind the zero.
std::wstring Padded(int number) {
    return (number < 10 ? L"0" : L"") + std::to_wstring(number);
}

// Midnight in UTC is the evening before in a zone west of Greenwich, which shifts the first day out of the
// calendar. Formatting is slow, so days are taken in steps of a prime, and one by one about the first day.
TEST(Picture, EveryFieldOfDaysFromFarBelowTheCalendarToTodayIsFilledInOrEmpty) {
    const STimeZone west(300, false);
    // Bars separate 13 fields: 0 to 6 are numbers, 7 is the whole time, 8 to 11 are names and 12
    // is the era.
    const SWCharString picture = L"y|yy|yyy|M|MM|d|dd|H HH h hh m mm s ss S SS t tt|MMM|MMMM|ddd|dddd|g";
    const std::wstring evening = L"19 19 7 07 0 00 0 00 0 000 P PM";
    const SDate first(-4715, 1, 1);

    const std::int32_t today = SDate::Today(kUtc).DayNumber();
    // Single steps cover the 1500 days on either side of the first day. As 97 is no multiple of 7,
    // the long steps still meet all weekdays.
    for (std::int32_t dayNumber = SDate(INT16_MIN, 1, 1).DayNumber() - 1000; dayNumber <= today;
         dayNumber += std::abs(dayNumber - first.DayNumber()) < 1500 ? 1 : 97) {
        const std::vector<std::wstring> fields =
            Split(Text(SDateTime(SDate(dayNumber), STimeOfDay(0)).Format(picture, west)));

        std::vector<std::wstring> expected(13);
        // The time is expected even where the date is not: only the date falls out of the
        // calendar.
        expected[7] = evening;
        // Midnight less 300 minutes is 19:00 on the day before.
        const SDate evenOf(dayNumber - 1);
        if (evenOf >= first) {
            int year, month, day;
            evenOf.GetParts(year, month, day);
            // The remainder takes the sign of the year: -4715 % 100 is -15, shown as 15.
            const int ofCentury = std::abs(year % 100);
            const std::wstring numbers[] = {std::to_wstring(ofCentury),
                                            Padded(ofCentury),
                                            std::to_wstring(year),
                                            std::to_wstring(month),
                                            Padded(month),
                                            std::to_wstring(day),
                                            Padded(day)};
            std::copy(std::begin(numbers), std::end(numbers), expected.begin());
            // The names and the era are Windows' own: a name need only be there.
            for (std::size_t field = 8; field < std::min<std::size_t>(13, fields.size()); ++field)
                expected[field] = field == 12 || !fields[field].empty() ? fields[field] : L"a name";
        }
        // Stops at the first wrong day instead of printing thousands.
        if (fields != expected)
            FAIL() << dayNumber << " shows " << testing::PrintToString(fields);
    }
}

TEST(Picture, TheTwelveHourClockFollowsTheZone) {
    EXPECT_EQ(Text(Utc(2008, 1, 1, 0, 30).Format(L"h:mm tt", kUtc)), L"12:30 AM");
    EXPECT_EQ(Text(Utc(2008, 1, 1, 12, 30).Format(L"h:mm tt", kUtc)), L"12:30 PM");
    // 00:30 less five hours is 19:30 on 31 December 2007, so weekday, year, month and day all
    // change with the hour.
    EXPECT_EQ(Text(Utc(2008, 1, 1, 0, 30).Format(L"ddd yy-M-d hh tt", kEastern)), L"Mon 07-12-31 07 PM");
    // A time without a date wraps at midnight: 05:06 less 6:30 is 22:36.
    EXPECT_EQ(Text(kSample.GetTime().Format(L"h:mm tt", STimeZone(390, false))), L"10:36 PM");
}

TEST(Picture, TheFieldsOfAnInvalidHalfStayEmpty) {
    // Without a time the zone cannot shift the date, so it stays 3/4.
    EXPECT_EQ(Text(SDateTime(kSample.GetDate(), {}).Format(L"M/d HH:mm", kEastern)), L"3/4 :");
    EXPECT_EQ(Text(SDateTime(SDate(), kSample.GetTime()).Format(L"M/dg HH:mm", kUtc)), L"/ 05:06");
    // Without a date, a zone has no daylight time.
    EXPECT_EQ(Text(SDateTime(SDate(), kSample.GetTime()).Format(L"HH:mm", kEastern)), L"00:06");
    EXPECT_EQ(Text(SLocale::FormatDateTime(kGerman, SDateTime(), kUtc)), L"// ::");
    // The message formatter does not show the valid half; it writes a fixed text.
    EXPECT_EQ(Text(FormatString(L"%s", SDateTime(kSample.GetDate(), {}))), L"invalid-date-time");
}

TEST(DateNames, FollowTheThreadsLocale) {
    // Restored at the end, since the locale belongs to the thread and would reach later tests. The
    // checks between are EXPECT, which do not leave the function early.
    const LCID before = GetThreadLocale();
    EXPECT_TRUE(SLocale::SetThreadLocale(kGerman));
    EXPECT_EQ(Text(kSample.Format(L"dddd MMMM", kUtc)), L"Sonntag März");
    // Wine writes the era twice.
    EXPECT_TRUE(Text(kSample.Format(L"g", kUtc)).starts_with(L"n. Chr."));
    EXPECT_EQ(Text(GetDayNameLong(6)), L"Samstag");

    // Its type is still VT_EMPTY, so the date set next must be ignored until `vt` says VT_DATE.
    VARIANT variant{};
    // 39145 is 4 March 2007, and .75 of a day is 18:00.
    variant.date = 39145.75;
    EXPECT_EQ(Text(VariantDateToString(variant)), L"");
    variant.vt = VT_DATE;
    EXPECT_EQ(Text(VariantDateToString(variant)), L"04.03.07, 18:00:00");
    variant.date = SDateTime(-44, 3, 15, 12, 0, 0, 0, STimeZone::TZ_Local()).ToOleDate(STimeZone::TZ_Local());
    EXPECT_EQ(Text(VariantDateToString(variant)), L"15.03.44, 12:00:00");
    SLocale::SetThreadLocale(before);
}

// Windows takes no date before the year 1, so such a date has no era name; that is no fault to report.
TEST(DateNames, AreEmptyOutOfRange) {
    RecordingSink sink;
    // Days run from 0, Sunday, to 6 and months from 1 to 12; these lie just outside.
    for (const SWCharString& name : {GetDayNameShort(7), GetDayNameLong(-1), GetMonthNameLong(0),
                                     GetMonthNameShort(13), GetEraName({}), GetEraName(SDate(-44, 3, 15))})
        EXPECT_EQ(Text(name), L"");
    EXPECT_TRUE(sink.Take().empty());
}

TEST(LocaleStyle, ShowsTheTimeOfTheZone) {
    const STimeZone zone(360, false);
    EXPECT_EQ(Text(SLocale::FormatDateTime(kGerman, kSample, zone)), L"03.03.07, 23:06:07");
    // FormatDate takes no zone, so it shows the 4th where the line above shows the 3rd.
    EXPECT_EQ(Text(SLocale::FormatDate(kGerman, kSample.GetDate())), L"04.03.07");
    EXPECT_EQ(Text(SLocale::FormatTime(kGerman, kSample.GetTime(), zone)), L"23:06:07");

    // The evening before the calendar's first day has no date.
    const SDateTime firstMidnight(SDate(-4715, 1, 1), STimeOfDay(0));
    EXPECT_EQ(Text(SLocale::FormatDateTime(kGerman, firstMidnight, zone)), L"// 18:00:00");
}

TEST(LocaleStyle, AValueThatIsNotValidIsReportedOnceAndShownByThePicture) {
    // 23:59 on the last day of the calendar; one more minute, or a zone one hour east, leaves it.
    const SDateTime lastMinute(SDate(32767, 12, 31),
                               STimeOfDay(kMillisecondsPerDay - kMillisecondsPerMinute));
    const STimeSpan minute(kMillisecondsPerMinute);
    // Held as functions so that the formatting runs inside the loop, where its reports are counted
    // row by row.
    const std::pair<std::function<SWCharString()>, std::wstring> cases[] = {
        {[] { return SLocale::FormatTime(kGerman, STimeOfDay(), kUtc); }, L"::"},
        {[] { return SLocale::FormatDate(kGerman, SDate()); }, L"//"},
        {[&] { return SLocale::FormatDate(kGerman, (lastMinute + minute).GetDate()); }, L"//"},
        {[] { return SLocale::FormatDateTime(kGerman, SDateTime(), kUtc); }, L"// ::"},
        {[&] { return SLocale::FormatDateTime(kGerman, lastMinute + minute, kUtc); }, L"// 00:00:00"},
        {[&] { return SLocale::FormatDateTime(kGerman, lastMinute, STimeZone(-60, false)); }, L"// 00:59:00"},
    };
    RecordingSink sink;
    for (const auto& [format, expected] : cases) {
        EXPECT_EQ(Text(format()), expected);
        const std::vector<std::wstring> reports = sink.Take();
        // An ASSERT, because the next line reads the first report.
        ASSERT_EQ(reports.size(), 1u) << testing::PrintToString(expected);
        EXPECT_NE(reports[0].find(L"IsValid()"), std::wstring::npos);
    }
    // The minute itself is valid, which shows that the reports above come from stepping past it.
    EXPECT_EQ(Text(SLocale::FormatDateTime(kGerman, lastMinute, kUtc)), L"31.12.67, 23:59:00");
    EXPECT_TRUE(sink.Take().empty());
}

// The calls are those of LocaleStyle.ShowsTheTimeOfTheZone with other results, so the two tests
// cannot both pass in the same environment.
TEST(WithoutIcuDataLocaleStyle, FallsBackOnFixedPictures) {
    const STimeZone zone(360, false);
    EXPECT_EQ(Text(SLocale::FormatDateTime(kGerman, kSample, zone)), L"2007/3/3 23:06:07");
    EXPECT_EQ(Text(SLocale::FormatDate(kGerman, kSample.GetDate())), L"2007/3/4");
    EXPECT_EQ(Text(SLocale::FormatTime(kGerman, kSample.GetTime(), zone)), L"23:06:07");
}

TEST(LocalZone, IsThatOfMessageArguments) {
    // Built in the local zone and printed in it, so the expected clock is the same wherever the
    // test runs.
    const SDateTime local(2007, 3, 4, 5, 6, 7, 89, STimeZone::TZ_Local());
    EXPECT_EQ(Text(FormatString(L"at %s", local)), L"at 2007-03-04@05:06:07.089");
}

}  // namespace
