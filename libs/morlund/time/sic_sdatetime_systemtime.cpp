#include "morlund/time/sic_sdatetime_systemtime.h"

#include "morlund/time/sic_sdatetime.h"

namespace MorlundS301 {

SDateTime SDateTimeFromSystemTime(const SYSTEMTIME* systemTime, const STimeZone& zone) {
    if (!systemTime)
        return {};
    return SDateTime(systemTime->wYear, systemTime->wMonth, systemTime->wDay, systemTime->wHour,
                     systemTime->wMinute, systemTime->wSecond, systemTime->wMilliseconds, zone);
}

SYSTEMTIME SDateTimeToSystemTime(const SDateTime* dateTime, const STimeZone& zone) {
    if (!MORLUND_CHECK_CONVERTIBLE(dateTime, zone))
        return {};
    int year, month, day, weekday, hour, minute, second;
    dateTime->GetFields(year, month, day, weekday, hour, minute, second, zone);
    if (!MORLUND_CHECK(year >= kFirstSystemTimeYear, "Input SDateTime value is NULL or not valid"))
        return {};
    return {.wYear = WORD(year),
            .wMonth = WORD(month),
            .wDayOfWeek = WORD(weekday),
            .wDay = WORD(day),
            .wHour = WORD(hour),
            .wMinute = WORD(minute),
            .wSecond = WORD(second),
            .wMilliseconds = WORD(dateTime->Millisecond())};
}

SDateTime::SDateTime(const SYSTEMTIME* systemTime, const STimeZone& zone)
    : SDateTime(SDateTimeFromSystemTime(systemTime, zone)) {}

bool SDateTime::ToSystemTime(SYSTEMTIME* systemTime, const STimeZone& zone) const {
    if (!systemTime) {
        MORLUND_REPORT("FALSE");
        return false;
    }
    // Reported once: the conversion would report it again. Zeros are no time, so they are never a success.
    if (!MORLUND_CHECK(IsValid())) {
        *systemTime = {};
        return false;
    }
    // A valid value comes back as zeros where the structure cannot hold it.
    *systemTime = SDateTimeToSystemTime(this, zone);
    return systemTime->wYear != 0;
}

}  // namespace MorlundS301
