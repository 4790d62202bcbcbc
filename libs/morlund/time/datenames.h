// The names that Windows has for days, months, the halves of the day and eras in the thread's locale.
// Each is empty for an argument that is out of range.
#pragma once

#include "morlund/time/stime.h"

namespace MorlundS301 {

// Sunday is weekday 0.
SWCharString GetDayNameShort(int weekday);
SWCharString GetDayNameLong(int weekday);

// January is month 1.
SWCharString GetMonthNameShort(int month);
SWCharString GetMonthNameLong(int month);

SWCharString GetTimeMarkerShort(bool morning);
SWCharString GetTimeMarkerLong(bool morning);

// Empty for a date before the year 1, which Windows cannot take.
SWCharString GetEraName(SDate date);

}  // namespace MorlundS301
