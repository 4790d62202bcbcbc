// Date-times to and from the run-time's tm and time_t.
//
// A time_t passes through the run-time's local time, so it keeps its instant only with the local zone.
#pragma once

#include <ctime>

#include "morlund/time/stime.h"

namespace MorlundS301 {

// Not valid for a null pointer or a time of -1. The weekday, day of the year and daylight flag are not read.
SDateTime SDateTimeFromTm(const std::tm* fields, const STimeZone& zone = STimeZone::TZ_Local());
SDateTime SDateTimeFromTimeT(std::time_t time, const STimeZone& zone = STimeZone::TZ_Local());

// All zeros for a date-time that is missing or not valid in the zone.
std::tm SDateTimeToTm(const SDateTime* dateTime, const STimeZone& zone = STimeZone::TZ_Local());
std::time_t SDateTimeToTimeT(const SDateTime* dateTime, const STimeZone& zone = STimeZone::TZ_Local());

}  // namespace MorlundS301
