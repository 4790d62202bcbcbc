// Date-times to and from the DATE of OLE Automation: days since 1899-12-30, and the time of day as a fraction
// that counts forward whatever the sign.
//
// OLE's calendar is Gregorian throughout, and ours is Julian before 1582-10-15. The conversions keep year,
// month and day wherever both calendars have that date.
#pragma once

#include "morlund/time/stime.h"

namespace MorlundS301 {

// To the nearest millisecond. Not valid for a value that is no date.
SDateTime SDateTimeFromOleDate(DATE oleDate, const STimeZone& zone = STimeZone::TZ_Local());

// 0 for a date-time that is missing or not valid in the zone.
DATE SDateTimeToOleDate(const SDateTime* dateTime, const STimeZone& zone = STimeZone::TZ_Local());

// A time of the zone, shown in UTC as "yyyy-MM-dd HH:mm:ss".
SWCharString OleDateToString(DATE oleDate, const STimeZone& zone);

// A local time in the style of the thread's locale. Empty unless the variant is a VT_DATE.
SWCharString VariantDateToString(const VARIANT& variant);

}  // namespace MorlundS301
