// What the user enters and saves, read back and checked again.

#include "fields.h"
#include "support/message_boxes.h"
#include "support/texts.h"

namespace {

using EnteredValue = EachField;
RUN_ON_EACH_FIELD(EnteredValue);

// A blank that the user typed into a required position passes, and must reach the host and come back.
TEST_P(EnteredValue, TypedBlankIsKeptAndPassesAgain) {
    MessageBoxRecorder boxes;
    Reset(L"&&&");
    Type(L"ab ");
    ASSERT_TRUE(control.ValidateCurrentText(L"", MB_OK));
    EXPECT_EQ(ValueText(), L"ab ");
    // Three characters typed meet a minimum length of three.
    control.m_bRangeLimit = true;
    control.m_dMin = 3;
    control.m_dMax = 3;
    EXPECT_TRUE(control.ValidateCurrentText(L"", MB_OK));
    EXPECT_EQ(boxes.TakeTexts(), Texts{});
    control.m_bRangeLimit = false;

    Reset(L"&&&");
    Type(L" ab");
    ASSERT_TRUE(control.ValidateCurrentText(L"", MB_OK));
    const std::wstring saved = ValueText();
    ASSERT_EQ(saved, L" ab");
    Reset(L"&&&", saved);
    Press(VK_END);
    Press(VK_LEFT);
    Type(L"b");
    EXPECT_TRUE(control.ValidateCurrentText(L"", MB_OK));
    EXPECT_EQ(boxes.TakeTexts(), Texts{});
}

}  // namespace

namespace {

using GivenNumber = EachField;
RUN_ON_EACH_FIELD(GivenNumber);

// The panel gives a number in the user's form, with the locale's decimals.
TEST_P(GivenNumber, NumberUnderAMaskShowsItsDigits) {
    Reset(L"999.99", L"12.500", tzRVNumber);
    EXPECT_EQ(ValueText(), L"12.5") << testing::PrintToString(WindowText(window));
}

}  // namespace
