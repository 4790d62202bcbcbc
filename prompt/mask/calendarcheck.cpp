#include "prompt/mask/calendarcheck.h"

#include <oleauto.h>

#include <cmath>

#include "prompt/values/calendartext.h"
#include "prompt/values/localresstring.h"
#include "prompt/values/valuetype.h"

using MorlundS301::SWCharString;

namespace {

constexpr double kSecondsPerDay = 24 * 60 * 60;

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
    if (!type.Exists(value) || (type.hasDate && !SystemTimeToVariantTime(&midnight, &day)))
        return std::nullopt;
    return InSeconds(type, day, (value.wHour * 60 + value.wMinute) * 60 + value.wSecond);
}

}  // namespace

bool IsWithinLimits(TzReportVariableValueType type, const SYSTEMTIME& value, Limits limits) {
    const CalendarType& calendar = CalendarTypeOf(type);
    const std::optional<double> seconds = ValueInSeconds(calendar, value);
    return seconds && LimitInSeconds(calendar, limits.minimum) <= *seconds &&
           *seconds <= LimitInSeconds(calendar, limits.maximum);
}

Verdict CheckCalendarText(const SWCharString& text, TzReportVariableValueType type,
                          std::optional<Limits> limits) {
    const CalendarType& calendar = CalendarTypeOf(type);
    SYSTEMTIME value;
    const bool wellFormed = calendar.parse(text, value) && IsPlainCalendarText(text);
    if (wellFormed && limits && !IsWithinLimits(type, value, *limits))
        return Refusal{
            calendar.ChooseBetween(limits->minimum, limits->maximum, LoadResString(calendar.formId))};
    if (!wellFormed || !calendar.Exists(value))
        return Refusal{LoadResString(calendar.malformedId)};
    return std::nullopt;
}
