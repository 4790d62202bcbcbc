#include <gtest/gtest.h>

#include "instants.h"
#include "morlund/locale/slocale.h"
#include "morlund/text/messageformatter.h"
#include "morlund/time/datenames.h"
#include "morlund/time/sic_sdatetime_date.h"

using namespace MorlundS301;

namespace {

constexpr LCID kGerman = 0x0407;

const SDateTime kSample(2007, 3, 4, 5, 6, 7, 89, kUtc);

TEST(Picture, FieldsAndLiteralsAreFilledIn) {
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
    EXPECT_EQ(Text(SDate(-44, 3, 15).Format(L"yyyy yy HH:mm.SS")), L"-44 44 00:00.000");
}

TEST(Picture, TheTwelveHourClockFollowsTheZone) {
    EXPECT_EQ(Text(Utc(2008, 1, 1, 0, 30).Format(L"h:mm tt", kUtc)), L"12:30 AM");
    EXPECT_EQ(Text(Utc(2008, 1, 1, 12, 30).Format(L"h:mm tt", kUtc)), L"12:30 PM");
    EXPECT_EQ(Text(Utc(2008, 1, 1, 0, 30).Format(L"ddd yy-M-d hh tt", kEastern)), L"Mon 07-12-31 07 PM");
    EXPECT_EQ(Text(kSample.GetTime().Format(L"h:mm tt", STimeZone(390, false))), L"10:36 PM");
}

TEST(Picture, TheFieldsOfAnInvalidHalfStayEmpty) {
    EXPECT_EQ(Text(SDateTime(kSample.GetDate(), {}).Format(L"M/d HH:mm", kEastern)), L"3/4 :");
    EXPECT_EQ(Text(SDateTime(SDate(), kSample.GetTime()).Format(L"M/dg HH:mm", kUtc)), L"/ 05:06");
    EXPECT_EQ(Text(SLocale::FormatDateTime(kGerman, SDateTime(), kUtc)), L"// ::");
    EXPECT_EQ(Text(FormatString(L"%s", SDateTime(kSample.GetDate(), {}))), L"invalid-date-time");
}

TEST(DateNames, FollowTheThreadsLocale) {
    const LCID before = GetThreadLocale();
    EXPECT_TRUE(SLocale::SetThreadLocale(kGerman));
    EXPECT_EQ(Text(kSample.Format(L"dddd MMMM", kUtc)), L"Sonntag März");
    // Wine writes the era twice.
    EXPECT_TRUE(Text(kSample.Format(L"g", kUtc)).starts_with(L"n. Chr."));
    EXPECT_EQ(Text(GetDayNameLong(6)), L"Samstag");

    VARIANT variant{};
    variant.date = 39145.75;
    EXPECT_EQ(Text(VariantDateToString(variant)), L"");
    variant.vt = VT_DATE;
    EXPECT_EQ(Text(VariantDateToString(variant)), L"04.03.07, 18:00:00");
    SLocale::SetThreadLocale(before);
}

TEST(DateNames, AreEmptyOutOfRange) {
    for (const SWCharString& name :
         {GetDayNameShort(7), GetDayNameLong(-1), GetMonthNameLong(0), GetMonthNameShort(13), GetEraName({})})
        EXPECT_EQ(Text(name), L"");
}

TEST(LocaleStyle, ShowsTheTimeOfTheZone) {
    const STimeZone zone(360, false);
    EXPECT_EQ(Text(SLocale::FormatDateTime(kGerman, kSample, zone)), L"03.03.07, 23:06:07");
    EXPECT_EQ(Text(SLocale::FormatDate(kGerman, kSample.GetDate())), L"04.03.07");
    EXPECT_EQ(Text(SLocale::FormatTime(kGerman, kSample.GetTime(), zone)), L"23:06:07");
}

TEST(WithoutIcuDataLocaleStyle, FallsBackOnFixedPictures) {
    const STimeZone zone(360, false);
    EXPECT_EQ(Text(SLocale::FormatDateTime(kGerman, kSample, zone)), L"2007/3/3 23:06:07");
    EXPECT_EQ(Text(SLocale::FormatDate(kGerman, kSample.GetDate())), L"2007/3/4");
    EXPECT_EQ(Text(SLocale::FormatTime(kGerman, kSample.GetTime(), zone)), L"23:06:07");
}

TEST(LocalZone, IsThatOfMessageArguments) {
    const SDateTime local(2007, 3, 4, 5, 6, 7, 89, STimeZone::TZ_Local());
    EXPECT_EQ(Text(FormatString(L"at %s", local)), L"at 2007-03-04@05:06:07.089");
}

}  // namespace
