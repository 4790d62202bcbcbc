/*
 * Checks how the value texts True and False become German words, and how texts are read back as
 * booleans. Value texts must match exactly, while words may be in any case.
 */
#include "prompt/values/booleantext.h"

#include <gtest/gtest.h>

#include "support/texts.h"

namespace {

TEST(GermanBooleans, OnlyTheExactValueTextsBecomeWords) {
    EXPECT_EQ(Text(LocalizeBoolean(L"True")), L"Wahr");
    EXPECT_EQ(Text(LocalizeBoolean(L"False")), L"Falsch");
    EXPECT_EQ(Text(LocalizeBoolean(L"true")), L"true");
    EXPECT_EQ(ParseBooleanValueText(L"Wahr"), std::nullopt);
}

TEST(GermanBooleans, WordsAreReadInAnyCase) {
    EXPECT_EQ(ParseBooleanWord(L"Wahr"), true);
    EXPECT_EQ(ParseBooleanWord(L"fALSCH"), false);
    EXPECT_EQ(ParseBooleanWord(L"ja"), std::nullopt);
    EXPECT_EQ(ParseBooleanWord(L""), std::nullopt);

    // A host's text is read to its end.
    const MorlundS301::SWCharString wahrAndMore(std::wstring_view(L"Wahr\0x", 6));
    // The text has six units. A comparison that stopped at the null would see just "Wahr" and
    // accept it.
    EXPECT_EQ(ParseBooleanWord(wahrAndMore), std::nullopt);
    EXPECT_EQ(ParseBooleanValueText(MorlundS301::SWCharString(std::wstring_view(L"True\0x", 6))),
              std::nullopt);
}

}  // namespace
