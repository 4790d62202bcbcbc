#include "prompt/values/valuetype.h"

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

}  // namespace

std::optional<SYSTEMTIME> CalendarType::Parse(const SWCharString& valueText) const {
    SYSTEMTIME record;
    return parse(valueText, record) ? std::optional(record) : std::nullopt;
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
