// The checks of dates and times. `type` is tzRVDate, tzRVTime or tzRVDateTime, and the limits are OLE dates.
#pragma once

#include <windows.h>

#include <optional>

#include "prompt/mask/valuecheck.h"

// Compares whole days for a date, times of day without their dates for a time, and both for a date-time.
// Times count in whole seconds. A date or time that cannot exist is within no limits.
bool IsWithinLimits(TzReportVariableValueType type, const SYSTEMTIME& value, Limits limits);

// Checks a value text such as "Date( 2007, 3, 9 )".
Verdict CheckCalendarText(const MorlundS301::SWCharString& text, TzReportVariableValueType type,
                          std::optional<Limits> limits);
