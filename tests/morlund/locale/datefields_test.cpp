#include <gtest/gtest.h>

#include "lcids.h"
#include "morlund/locale/slocale.h"
#include "morlund/time/stime.h"
#include "support/texts.h"

using namespace MorlundS301;

namespace {

// A date before the year 1 is shown with the year that it has, as the picture shows it.
TEST(LocaleDateStyle, ShowsTheYearOfADateBeforeTheYearOne) {
    for (const SDate date : {SDate(-44, 3, 15), SDate(-1, 12, 31), SDate(-100, 6, 1)}) {
        SCOPED_TRACE(testing::Message() << Text(date.Format(L"yyy-MM-dd")));
        EXPECT_EQ(Text(SLocale::FormatDate(kGerman, date)), Text(date.Format(L"dd.MM.yy")));
    }
    const SDateTime noon(SDate(-44, 3, 15), STimeOfDay(12 * kMillisecondsPerHour));
    EXPECT_EQ(Text(SLocale::FormatDateTime(kGerman, noon, STimeZone::TZ_UTC())), L"15.03.44, 12:00:00");
}

}  // namespace
