// Date-times to and from the SYSTEMTIME of Windows, which holds what the clocks of a zone show.
#pragma once

#include "morlund/time/stime.h"

namespace MorlundS301 {

// The structure holds no year before this one.
constexpr int kFirstSystemTimeYear = 1;

// Not valid for a null pointer. The weekday is not read.
SDateTime SDateTimeFromSystemTime(const SYSTEMTIME* systemTime,
                                  const STimeZone& zone = STimeZone::TZ_Local());

// All zeros for a date-time that is missing or not valid in the zone, or falls before the first year.
SYSTEMTIME SDateTimeToSystemTime(const SDateTime* dateTime, const STimeZone& zone = STimeZone::TZ_Local());

}  // namespace MorlundS301
