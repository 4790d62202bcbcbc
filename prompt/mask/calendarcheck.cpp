#include "prompt/mask/calendarcheck.h"

#include <oleauto.h>

#include <chrono>
#include <cmath>

#include "prompt/resources/resource.h"
#include "prompt/values/calendartext.h"
#include "prompt/values/localresstring.h"

using MorlundS301::SWCharString;

namespace {

constexpr double kSecondsPerDay = 24 * 60 * 60;

struct CalendarType {
    bool hasDate;
    bool hasTime;
    bool (*parse)(const SWCharString&, SYSTEMTIME&);
    SWCharString (*format)(DATE);
    int formId;
    int malformedId;
    int outOfLimitsId;
};

// clang-format off
constexpr CalendarType kDate = {
    true, false, ParseDateValueText, FormatDateText,
    IDS_DATE_FORM, IDS_EXPECT_DATE_FORM, IDS_CHOOSE_DATE_BETWEEN};
constexpr CalendarType kTime = {
    false, true, ParseTimeValueText, FormatTimeText,
    IDS_TIME_FORM, IDS_EXPECT_TIME_FORM, IDS_CHOOSE_TIME_BETWEEN};
constexpr CalendarType kDateTime = {
    true, true, ParseDateTimeValueText, FormatDateTimeText,
    IDS_DATE_TIME_FORM, IDS_EXPECT_DATE_TIME_FORM, IDS_CHOOSE_DATE_TIME_BETWEEN};
// clang-format on

const CalendarType& Describe(TzReportVariableValueType type) {
    return type == tzRVDate ? kDate : type == tzRVTime ? kTime : kDateTime;
}

bool DateExists(const SYSTEMTIME& value) {
    using namespace std::chrono;
    constexpr int kYearsPerLeapCycle = 400;

    // Hosts use the all-zero date as a mark for "no date".
    if (value.wYear == 0)
        return value.wMonth == 0 && value.wDay == 0;
    if (value.wMonth < 1 || value.wMonth > 12)
        return false;
    const day lastDay = (year(value.wYear % kYearsPerLeapCycle) / value.wMonth / last).day();
    return value.wDay >= 1 && value.wDay <= static_cast<unsigned>(lastDay);
}

bool TimeExists(const SYSTEMTIME& value) {
    return value.wHour < 24 && value.wMinute < 60 && value.wSecond < 60;
}

bool Exists(const CalendarType& type, const SYSTEMTIME& value) {
    return (!type.hasDate || DateExists(value)) && (!type.hasTime || TimeExists(value));
}

// Values and limits are compared as whole seconds, of those parts that the type has.
double InSeconds(const CalendarType& type, double day, double secondOfDay) {
    return (type.hasDate ? day * kSecondsPerDay : 0) + (type.hasTime ? secondOfDay : 0);
}

double LimitInSeconds(const CalendarType& type, DATE limit) {
    // The time of an OLE date runs forward even where the day is negative.
    double day;
    const double fraction = std::fabs(std::modf(limit, &day));
    return InSeconds(type, day, std::round(fraction * kSecondsPerDay));
}

std::optional<double> ValueInSeconds(const CalendarType& type, const SYSTEMTIME& value) {
    SYSTEMTIME midnight = {value.wYear, value.wMonth, 0, value.wDay, 0, 0, 0, 0};
    DATE day = 0;
    if (!Exists(type, value) || (type.hasDate && !SystemTimeToVariantTime(&midnight, &day)))
        return std::nullopt;
    return InSeconds(type, day, (value.wHour * 60 + value.wMinute) * 60 + value.wSecond);
}

}  // namespace

bool IsWithinLimits(TzReportVariableValueType type, const SYSTEMTIME& value, Limits limits) {
    const CalendarType& calendar = Describe(type);
    const std::optional<double> seconds = ValueInSeconds(calendar, value);
    return seconds && LimitInSeconds(calendar, limits.minimum) <= *seconds &&
           *seconds <= LimitInSeconds(calendar, limits.maximum);
}

SWCharString OutOfLimitsMessage(TzReportVariableValueType type, Limits limits) {
    const CalendarType& calendar = Describe(type);
    return LocalResString(calendar.outOfLimitsId)
        .AddArg(calendar.format(limits.minimum))
        .AddArg(calendar.format(limits.maximum))
        .AddArg(LoadResString(calendar.formId))
        .GetString();
}

Verdict CheckCalendarText(const SWCharString& text, TzReportVariableValueType type,
                          std::optional<Limits> limits) {
    const CalendarType& calendar = Describe(type);
    SYSTEMTIME value;
    const bool wellFormed = calendar.parse(text, value) && IsPlainCalendarText(text);
    if (wellFormed && limits && !IsWithinLimits(type, value, *limits))
        return Refusal{OutOfLimitsMessage(type, *limits)};
    if (!wellFormed || !Exists(calendar, value))
        return Refusal{LoadResString(calendar.malformedId)};
    return std::nullopt;
}
