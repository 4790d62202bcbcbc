/*
 * Has Windows format a sample date or time with a picture that shows nothing but the wanted name.
 * The public functions choose the picture, the helpers choose a sample that falls on the right
 * weekday, month or half of the day, and AskWindows turns away what Windows cannot take.
 */
#include "morlund/time/datenames.h"

#include "morlund/time/sic_sdatetime_systemtime.h"

namespace MorlundS301 {
namespace {

// Any year will do for the names. The August of this one begins on a Sunday.
constexpr int kSampleYear = 1999;
constexpr int kAugust = 8;

// Windows names no date before the year 1.
SWCharString AskWindows(decltype(&GetDateFormatW) format, const SDateTime& sample, const wchar_t* picture) {
    // Tested ahead of the conversion, which would report such a sample as a failed check.
    if (!sample.IsValid() || sample.GetDate().Year() < kFirstSystemTimeYear)
        return {};
    // UTC on both sides keeps the sample's own day and hour.
    const SYSTEMTIME fields = SDateTimeToSystemTime(&sample, STimeZone::TZ_UTC());
    wchar_t name[40];
    return format(GetThreadLocale(), 0, &fields, picture, name, std::size(name)) ? name : L"";
}

SWCharString DateName(SDate date, const wchar_t* picture) {
    return AskWindows(GetDateFormatW, {date, STimeOfDay(0)}, picture);
}

SWCharString DayName(int weekday, const wchar_t* picture) {
    // Needed because 7 would give 8 August, a valid Sunday. Weekday 3 gives 4 August 1999, a
    // Wednesday.
    if (weekday < 0 || weekday >= kDaysPerWeek)
        return {};
    return DateName(SDate(kSampleYear, kAugust, 1 + weekday), picture);
}

SWCharString TimeMarker(bool morning, const wchar_t* picture) {
    const STimeOfDay time((morning ? 1 : 13) * kMillisecondsPerHour);
    return AskWindows(GetTimeFormatW, {kSampleYear, 1, 1, time}, picture);
}

}  // namespace

SWCharString GetDayNameShort(int weekday) {
    return DayName(weekday, L"ddd");
}

SWCharString GetDayNameLong(int weekday) {
    return DayName(weekday, L"dddd");
}

SWCharString GetMonthNameShort(int month) {
    // The month is not tested here: AskWindows refuses a date that is not valid.
    return DateName(SDate(kSampleYear, month, 1), L"MMM");
}

SWCharString GetMonthNameLong(int month) {
    return DateName(SDate(kSampleYear, month, 1), L"MMMM");
}

SWCharString GetTimeMarkerShort(bool morning) {
    return TimeMarker(morning, L"t");
}

SWCharString GetTimeMarkerLong(bool morning) {
    return TimeMarker(morning, L"tt");
}

SWCharString GetEraName(SDate date) {
    return DateName(date, L"gg");
}

}  // namespace MorlundS301
