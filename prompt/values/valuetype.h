// What the value types have in common, and what sets the three calendar types apart.
#pragma once

#include <windows.h>

#include <optional>

#include "morlund/text/sstring.h"
#include "prompt/interfaces/kestrin.h"

constexpr bool IsNumericType(TzReportVariableValueType type) {
    return type == tzRVNumber || type == tzRVCurrency;
}

constexpr bool IsCalendarType(TzReportVariableValueType type) {
    return type == tzRVDate || type == tzRVTime || type == tzRVDateTime;
}

// The functions of calendartext.h and the messages that belong to one calendar type.
struct CalendarType {
    bool hasDate;
    bool hasTime;
    bool (*parse)(const MorlundS301::SWCharString&, SYSTEMTIME&);
    bool (*write)(SYSTEMTIME, MorlundS301::SWCharString&);
    MorlundS301::SWCharString (*formatForUser)(DATE);
    int formId;
    int malformedId;
    int chooseId;
    int chooseBetweenId;

    // The moment that a value text says, and nothing for one that says another or more: it must be of this
    // type's form, with plain fields and only blanks after the ")", and name a moment that exists. So a text
    // that the lenient parsers would read as another moment is read as none.
    std::optional<SYSTEMTIME> Read(const MorlundS301::SWCharString& valueText) const;

    // Whether the day and the time of day that the type has exist. Hosts mark "no date" with the all-zero
    // date, which counts as one.
    bool Exists(const SYSTEMTIME& value) const;

    // "Please choose a date between ... (format: ...)."
    MorlundS301::SWCharString ChooseBetween(DATE minimum, DATE maximum,
                                            const MorlundS301::SWCharString& format) const;
};

// Only for a calendar type.
const CalendarType& CalendarTypeOf(TzReportVariableValueType type);
