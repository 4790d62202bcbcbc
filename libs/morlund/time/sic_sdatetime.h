// What the conversions of a date-time into other forms have in common.
#pragma once

#include "morlund/base/check.h"
#include "morlund/time/stime.h"

// Whether there is a date-time, and one that is valid in the zone: a valid one early on the calendar's first
// day falls before it in a zone west of Greenwich. A macro, so that the report names the conversion's source.
#define MORLUND_CHECK_CONVERTIBLE(dateTime, zone)                    \
    MORLUND_CHECK(dateTime && dateTime->ToWallClock(zone).IsValid(), \
                  "Input SDateTime value is NULL or not valid")
