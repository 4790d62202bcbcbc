#include "prompt/values/tostring.h"

#include <gtest/gtest.h>

#include "support/texts.h"

namespace {

TEST(ToString, RoundsToAWholeNumberWithoutGrouping) {
    EXPECT_EQ(Text(ToString(12.0)), L"12");
    EXPECT_EQ(Text(ToString(1234566.7)), L"1234567");
    EXPECT_EQ(Text(ToString(-3.2)), L"-3");
    EXPECT_EQ(Text(ToString(-0.0)), L"0");
    EXPECT_EQ(ToString(-1e308).getNChars(), 310u);
}

}  // namespace
