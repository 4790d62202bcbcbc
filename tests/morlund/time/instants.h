// The zones and instants that the tests of this folder share.
#pragma once

#include <ostream>

#include "morlund/time/stime.h"
#include "support/texts.h"

namespace MorlundS301 {

inline const STimeZone& kUtc = STimeZone::TZ_UTC();
inline const STimeZone kEastern(300, true);

inline SDateTime Utc(int year, int month, int day, int hour, int minute) {
    return SDateTime(year, month, day, hour, minute, 0, 0, kUtc);
}

inline void PrintTo(const SDateTime& dateTime, std::ostream* out) {
    *out << SAsciiString(dateTime.Format(L"yyyy-MM-dd HH:mm:ss.SS", kUtc).getString()).view();
}

}  // namespace MorlundS301
