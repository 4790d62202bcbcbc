/*
 * Checks the messages that are made from a string resource or a given template by filling numbered
 * placeholders with the added arguments. GetString leaves the message usable, so it can be asked
 * again.
 */
#include "prompt/values/localresstring.h"

#include <gtest/gtest.h>

#include "prompt/resources/resource.h"
#include "support/recording_sink.h"
#include "support/texts.h"

namespace {

TEST(LocalResString, FillsInItsArgumentsAsOftenAsItIsAsked) {
    LocalResString message(IDS_VALUE_OUT_OF_RANGE);
    // The second argument looks like a placeholder itself, and must come out as it is instead of
    // being filled in.
    message.AddArg(-3).AddArg(MorlundS301::SWCharString(L"%1^"));
    EXPECT_EQ(Text(message.GetString()), L"The value must be between -3 and %1^.");
    EXPECT_EQ(Text(message.GetString()), L"The value must be between -3 and %1^.");
}

TEST(LocalResString, TakesEveryKindOfArgumentInATemplateOfItsOwn) {
    // Arguments count from 1 in the order added. The caret ends a placeholder's number, so "%1^0"
    // is argument 1 and then a 0, giving "10", not argument 10.
    LocalResString message(L"%7 %6 %5 %4 %3 %2 %1^0 100% %0 %%1 a^^b%");
    message.AddArg(1L)
        .AddArg(L'c')
        .AddArg(0.5)
        .AddArg(4000000000u)
        .AddArg(5ul)
        .AddArg(0.5)
        .AddArg(L"seventh");
    EXPECT_EQ(Text(message.GetString()), L"seventh 0.500000 5 4000000000 0.5 c 10 100% %0 %%1 a^b%");
}

TEST(LocalResString, LeavesOutAndReportsAPlaceholderWithoutArgument) {
    RecordingSink sink;
    EXPECT_EQ(Text(LocalResString(IDS_VALUE_OUT_OF_RANGE).AddArg(1).GetString()),
              L"The value must be between 1 and .");
    EXPECT_TRUE(
        sink.Reported(L"Error printing out correct message for id: 603 Check number of variables and /%%i is "
                      L"matched or not."));
}

TEST(LocalResString, IsEmptyForAnUnknownId) {
    // The string table has a gap at 654, between 653 and 655.
    EXPECT_EQ(Text(LocalResString(654).AddArg(1).GetString()), L"");
}

TEST(GermanLocalResString, ComesFromTheGermanTable) {
    EXPECT_EQ(Text(LocalResString(IDS_TEXT_TOO_LONG).AddArg(8).GetString()),
              L"Die maximale Länge für dieses Feld beträgt 8.");
}

}  // namespace
