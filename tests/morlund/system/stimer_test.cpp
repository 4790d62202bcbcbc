#include "morlund/system/stimer.h"

#include <gtest/gtest.h>

using namespace MorlundS301;

TEST(Timer, TimesOutOnlyWhenEnabledAndPastItsLimit) {
    constexpr int kHourMs = 3'600'000;
    const STimer passed(1, true);
    const STimer disabled(1, false);
    const STimer distant(kHourMs, true);
    Sleep(50);

    EXPECT_TRUE(passed.IsTimedOut());
    EXPECT_FALSE(disabled.IsTimedOut());
    EXPECT_FALSE(distant.IsTimedOut());
}
