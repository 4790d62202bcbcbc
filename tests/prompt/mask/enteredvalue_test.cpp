// What the user enters and saves, read back and checked again.

#include "fields.h"
#include "support/texts.h"

namespace {

using GivenNumber = EachField;
RUN_ON_EACH_FIELD(GivenNumber);

// The panel gives a number in the user's form, with the locale's decimals.
TEST_P(GivenNumber, NumberUnderAMaskShowsItsDigits) {
    Reset(L"999.99", L"12.500", tzRVNumber);
    EXPECT_EQ(ValueText(), L"12.5") << testing::PrintToString(WindowText(window));
}

}  // namespace
