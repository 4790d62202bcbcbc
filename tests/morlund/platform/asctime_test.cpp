/*
 * Checks that SAscTime cuts its text to seven characters and a terminator, and refuses a zero
 * size.
 */
#include "morlund/platform/asctime.h"

#include <cerrno>

TEST(AscTime, CutsToTheBufferAndRefusesNone) {
    const std::time_t epoch = 0;
    char text[] = "########";
    EXPECT_EQ(MorlundS301::SAscTime(text, 8, std::gmtime(&epoch)), 0);
    EXPECT_STREQ(text, "Thu Jan");
    EXPECT_EQ(MorlundS301::SAscTime(text, 0, std::gmtime(&epoch)), EINVAL);
}
