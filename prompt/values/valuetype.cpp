#include "prompt/values/valuetype.h"

#include <chrono>

#include "prompt/resources/resource.h"
#include "prompt/values/calendartext.h"
#include "prompt/values/localresstring.h"

using MorlundS301::SWCharString;

namespace {

// clang-format off
constexpr CalendarType kDate = {
    true, false, ParseDateValueText, MakeDateValueText, FormatDateText,
    IDS_DATE_FORM, IDS_EXPECT_DATE_FORM, IDS_CHOOSE_DATE, IDS_CHOOSE_DATE_BETWEEN};
constexpr CalendarType kTime = {
    false, true, ParseTimeValueText, MakeTimeValueText, FormatTimeText,
    IDS_TIME_FORM, IDS_EXPECT_TIME_FORM, IDS_CHOOSE_TIME, IDS_CHOOSE_TIME_BETWEEN};
constexpr CalendarType kDateTime = {
    true, true, ParseDateTimeValueText, MakeDateTimeValueText, FormatDateTimeText,
    IDS_DATE_TIME_FORM, IDS_EXPECT_DATE_TIME_FORM, IDS_CHOOSE_DATE_TIME, IDS_CHOOSE_DATE_TIME_BETWEEN};
// clang-format on

bool DateExists(const SYSTEMTIME& value) {
    using namespace std::chrono;
    constexpr int kYearsPerLeapCycle = 400;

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

}  // namespace

std::optional<SYSTEMTIME> CalendarType::Read(const SWCharString& valueText) const {
    SYSTEMTIME record;
    return parse(valueText, record) && IsPlainCalendarText(valueText) && Exists(record)
               ? std::optional(record)
               : std::nullopt;
}

bool CalendarType::Exists(const SYSTEMTIME& value) const {
    return (!hasDate || DateExists(value)) && (!hasTime || TimeExists(value));
}

SWCharString CalendarType::ChooseBetween(DATE minimum, DATE maximum, const SWCharString& format) const {
    return LocalResString(chooseBetweenId)
        .AddArg(formatForUser(minimum))
        .AddArg(formatForUser(maximum))
        .AddArg(format)
        .GetString();
}

const CalendarType& CalendarTypeOf(TzReportVariableValueType type) {
    return type == tzRVDate ? kDate : type == tzRVTime ? kTime : kDateTime;
}
