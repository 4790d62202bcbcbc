/*
 * Checks that ToString rounds to a whole number and writes a negative one in the style chosen by
 * an order number.
 */
#include "prompt/values/tostring.h"

#include <gtest/gtest.h>

#include "support/texts.h"

namespace {

TEST(ToString, RoundsToAWholeNumberWithoutGrouping) {
    EXPECT_EQ(Text(ToString(12.0)), L"12");
    EXPECT_EQ(Text(ToString(1234566.7)), L"1234567");
    EXPECT_EQ(Text(ToString(-3.2)), L"-3");
    EXPECT_EQ(Text(ToString(-0.0)), L"0");
    // 1e308 has 309 digits, and the minus sign makes 310.
    EXPECT_EQ(ToString(-1e308).getNChars(), 310u);
}

TEST(ToString, MarksANegativeNumberByEachOrder) {
    const struct {
        int order;
        const wchar_t* negative;
    } orders[] = {
        {0, L"(3)"}, {1, L"-3"}, {2, L"- 3"}, {3, L"3-"}, {4, L"3 -"}, {5, L"3"}, {-1, L"3"},
    };
    // -2.5 rounds away from zero to 3. Orders outside 0 to 4 drop the sign, and negative zero gets
    // no mark.
    for (const auto& [order, negative] : orders) {
        EXPECT_EQ(Text(ToString(-2.5, order)), negative) << order;
        EXPECT_EQ(Text(ToString(3.0, order)), L"3") << order;
        EXPECT_EQ(Text(ToString(-0.0, order)), L"0") << order;
    }
}

}  // namespace
