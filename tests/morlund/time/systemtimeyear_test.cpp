#include <gtest/gtest.h>

#include "morlund/time/stime.h"

using namespace MorlundS301;

namespace {

// A SYSTEMTIME holds no year before 1. Such a date is not handed out as another one.
TEST(SystemTimeYears, ADateThatTheStructureCannotHoldIsNotGivenAsAnotherYear) {
    for (const SDate date : {SDate(-44, 3, 15), SDate(-1, 12, 31)}) {
        SYSTEMTIME fields{};
        const bool converted = SDateTime(date, STimeOfDay(0)).ToSystemTime(&fields, STimeZone::TZ_UTC());
        EXPECT_FALSE(converted && fields.wYear != date.Year()) << fields.wYear << " for " << date.Year();
    }
}

}  // namespace
