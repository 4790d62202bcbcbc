// Time zones: their daylight rule, their text form, and the machine's own.
#include <string_view>

#include "morlund/text/messageformatter.h"
#include "morlund/time/stime.h"

namespace MorlundS301 {
namespace {

using Transition = STimeZone::Transition;

constexpr int kUsualTransitionHour = 2;

STimeSpan Minutes(int minutes) {
    return STimeSpan(std::int64_t{minutes} * kMillisecondsPerMinute);
}

// What the clocks show just before they change in that year.
SDateTime WallClockOf(const Transition& transition, int year) {
    const int weekdayOfFirst = SDate(year, transition.month, 1).DayOfWeek();
    const int dayInFirstWeek = 1 + (transition.weekday - weekdayOfFirst + kDaysPerWeek) % kDaysPerWeek;
    int day = dayInFirstWeek + (transition.week - 1) * kDaysPerWeek;
    // As a day, 100 would be taken for the last of the month, which it lies beyond.
    if (day == SDate::kLastDayOfMonth || !SDate(year, transition.month, day).IsValid())
        day -= kDaysPerWeek;
    return SDateTime(year, transition.month, day, STimeOfDay(0)) +
           STimeSpan(0, transition.hour, transition.minute, 0, 0);
}

// Windows gives either the week and the weekday, or with a year one particular date.
Transition TransitionOf(const SYSTEMTIME& time) {
    const bool absolute = time.wYear != 0;
    Transition transition;
    transition.month = time.wMonth;
    transition.week = absolute ? (time.wDay - 1) / kDaysPerWeek + 1 : time.wDay;
    transition.weekday = absolute ? SDate(time.wYear, time.wMonth, time.wDay).DayOfWeek() : time.wDayOfWeek;
    transition.hour = time.wHour;
    transition.minute = time.wMinute;
    return transition;
}

SWCharString TwoDigits(int number) {
    return number < kDecimal ? GetPaddedNumberString(number) : SStringConv::ToString(number);
}

SWCharString TextOf(const Transition& transition) {
    return FormatString(L"%d.%d.%d/%s:%s", int{transition.month}, int{transition.week},
                        int{transition.weekday}, TwoDigits(transition.hour), TwoDigits(transition.minute));
}

// Takes the text of a zone apart. Past the end, names are empty and numbers 0.
class ZoneTextReader {
public:
    explicit ZoneTextReader(std::wstring_view text) : m_rest(text) {}

    bool Take(wchar_t mark) { return m_rest.starts_with(mark) && SkipSeparator(); }

    // Any character separates. False at the end.
    bool SkipSeparator() { return !TakeUpTo(1).empty(); }

    SWCharString TakeName(const wchar_t* endMarks) {
        return SWCharString(TakeUpTo(m_rest.find_first_of(endMarks)));
    }

    // A '-' anywhere among the digits makes the number negative.
    short TakeNumber() {
        unsigned magnitude = 0;
        bool negative = false;
        for (const wchar_t unit : TakeUpTo(m_rest.find_first_not_of(L"-0123456789"))) {
            if (unit == L'-')
                negative = true;
            else
                magnitude = magnitude * kDecimal + (unit - L'0');
        }
        return static_cast<short>(negative ? 0 - magnitude : magnitude);
    }

    Transition TakeTransition() {
        Transition transition{};
        transition.month = TakeNumber();
        SkipSeparator();
        transition.week = TakeNumber();
        if (!SkipSeparator())
            return transition;
        transition.weekday = TakeNumber();
        if (Take(L'/')) {
            transition.hour = TakeNumber();
            SkipSeparator();
            transition.minute = TakeNumber();
        } else {
            transition.hour = kUsualTransitionHour;
        }
        return transition;
    }

private:
    std::wstring_view TakeUpTo(std::size_t position) {
        const std::wstring_view taken = m_rest.substr(0, position);
        m_rest.remove_prefix(taken.size());
        return taken;
    }

    std::wstring_view m_rest;
};

}  // namespace

STimeZone::STimeZone(const SWCharString& text) {
    if (text.isEmpty())
        ReadFromWindows();
    else
        ReadFromText(text.view());
}

STimeZone::STimeZone(short offset, bool hasDaylight)
    : m_name(L"XST"),
      m_offset(offset),
      m_daylightName(L"XDT"),
      m_daylightOffset(offset + kUsualDaylightShift),
      m_hasDaylight(hasDaylight) {}

void STimeZone::ReadFromWindows() {
    TIME_ZONE_INFORMATION zone{};
    GetTimeZoneInformation(&zone);
    m_name = zone.StandardName;
    m_offset = zone.Bias + zone.StandardBias;
    m_daylightName = zone.DaylightName;
    m_daylightOffset = zone.Bias + zone.DaylightBias;
    m_hasDaylight = zone.DaylightDate.wMonth != 0;
    if (m_hasDaylight) {
        m_start = TransitionOf(zone.DaylightDate);
        m_end = TransitionOf(zone.StandardDate);
    }
}

void STimeZone::ReadFromText(std::wstring_view text) {
    ZoneTextReader reader(text);
    m_name = reader.TakeName(L",");
    reader.SkipSeparator();
    m_offset = reader.TakeNumber();

    m_hasDaylight = reader.SkipSeparator();
    m_daylightName = reader.TakeName(L",;");
    m_daylightOffset = m_offset + (reader.Take(L',') ? reader.TakeNumber() : kUsualDaylightShift);
    if (reader.Take(L';')) {
        m_start = reader.TakeTransition();
        reader.SkipSeparator();
        m_end = reader.TakeTransition();
    }
}

SWCharString STimeZone::ToString() const {
    SWCharString text = FormatString(L"%s,%d", m_name, m_offset);
    if (m_hasDaylight)
        text += FormatString(L",%s,%d;%s,%s", m_daylightName, m_daylightOffset - m_offset, TextOf(m_start),
                             TextOf(m_end));
    return text;
}

const STimeZone& STimeZone::TZ_Local() {
    static const STimeZone local(L"");
    return local;
}

const STimeZone& STimeZone::TZ_UTC() {
    static const STimeZone utc(L"UTC,0");
    return utc;
}

bool STimeZone::IsDaylightTime(const SDateTime& dateTime, bool isUtc) const {
    // Without a date there is no year for the rule.
    if (!m_hasDaylight || !dateTime.GetDate().IsValid())
        return false;

    // On the wall clock, the hour that is skipped counts as standard time and the one that comes twice as
    // daylight time.
    const int year = dateTime.GetDate().Year();
    const SDateTime start =
        WallClockOf(m_start, year) + Minutes(isUtc ? m_offset : m_offset - m_daylightOffset);
    const SDateTime end = WallClockOf(m_end, year) + Minutes(isUtc ? m_daylightOffset : 0);

    const bool spansNewYear = start > end;
    return spansNewYear ? dateTime >= start || dateTime < end : dateTime >= start && dateTime < end;
}

STimeSpan STimeZone::GetOffsetAt(const SDateTime& dateTime, bool isUtc) const {
    return Minutes(IsDaylightTime(dateTime, isUtc) ? m_daylightOffset : m_offset);
}

STimeSpan STimeZone::GetCurrentOffset() const {
    // A fixed offset must not need the clock: SDateTime::Now asks for that of UTC.
    return m_hasDaylight ? GetOffsetAt(SDateTime::Now()) : Minutes(m_offset);
}

SWCharString STimeZone::GetName(const SDateTime& dateTime) const {
    return IsDaylightTime(dateTime) ? m_daylightName : m_name;
}

}  // namespace MorlundS301
