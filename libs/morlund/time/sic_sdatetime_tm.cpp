/*
 * Converts through the fields of a tm, which hold the wall clock of the given zone. A time_t takes
 * one step more: localtime or mktime translates between it and a tm, and the tm functions do the
 * rest.
 */
#include "morlund/time/sic_sdatetime_tm.h"

#include "morlund/time/sic_sdatetime.h"

namespace MorlundS301 {
namespace {

// A tm counts years from here and months from 0, so March 2024 is 124 and 2.
constexpr int kTmBaseYear = 1900;
constexpr std::time_t kInvalidTimeT = -1;

}  // namespace

SDateTime SDateTimeFromTm(const std::tm* fields, const STimeZone& zone) {
    if (!fields)
        return {};
    return SDateTime(fields->tm_year + kTmBaseYear, fields->tm_mon + 1, fields->tm_mday, fields->tm_hour,
                     fields->tm_min, fields->tm_sec, 0, zone);
}

SDateTime SDateTimeFromTimeT(std::time_t time, const STimeZone& zone) {
    // -1 is what mktime returns when it fails. For a time that localtime cannot convert it returns
    // null, which SDateTimeFromTm turns into a date-time that is not valid.
    return time == kInvalidTimeT ? SDateTime() : SDateTimeFromTm(std::localtime(&time), zone);
}

std::tm SDateTimeToTm(const SDateTime* dateTime, const STimeZone& zone) {
    std::tm fields{};
    if (!MORLUND_CHECK_CONVERTIBLE(dateTime, zone))
        return fields;
    int year, month;
    dateTime->GetFields(year, month, fields.tm_mday, fields.tm_wday, fields.tm_hour, fields.tm_min,
                        fields.tm_sec, zone);
    fields.tm_year = year - kTmBaseYear;
    fields.tm_mon = month - 1;
    // Counts from 0, so 1 February gives 31. The date is taken in the same zone as the year, or
    // the two could disagree around New Year.
    fields.tm_yday = (dateTime->Date(zone) - SDate(year, 1, 1)).Days();
    fields.tm_isdst = zone.IsDaylightTime(*dateTime);
    return fields;
}

std::time_t SDateTimeToTimeT(const SDateTime* dateTime, const STimeZone& zone) {
    // Tested here too, because SDateTimeToTm would return zeroed fields and mktime would take them
    // for a time.
    if (!MORLUND_CHECK_CONVERTIBLE(dateTime, zone))
        return 0;
    std::tm fields = SDateTimeToTm(dateTime, zone);
    return std::mktime(&fields);
}

SDateTime::SDateTime(const std::tm* pTm, const STimeZone& zone) : SDateTime(SDateTimeFromTm(pTm, zone)) {
    MORLUND_CHECK(pTm, "pTm is NULL");
}

SDateTime::SDateTime(std::time_t time, const STimeZone& zone) : SDateTime(SDateTimeFromTimeT(time, zone)) {
    if (time == kInvalidTimeT)
        MORLUND_REPORT("FALSE", "time_t is invalid");
}

std::time_t SDateTime::ToTimeT(const STimeZone& tZone) const {
    // Compares addresses, so a copy of the local zone is reported too. The conversion goes on
    // regardless.
    MORLUND_CHECK(&tZone == &STimeZone::TZ_Local());
    // Reported once: the conversion would report it again.
    return MORLUND_CHECK(IsValid()) ? SDateTimeToTimeT(this, tZone) : 0;
}

}  // namespace MorlundS301
