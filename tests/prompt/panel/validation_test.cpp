// The checks that a host can ask for without showing the panel.

#include "comkit/automation.h"
#include "support/prompt/panel_fixture.h"

using namespace host;

namespace {

using Validation = PanelFixture;

TEST_F(Validation, ValueIsRefusedWithItsReasonAndPlace) {
    SetParameter({.editMask = L">LL-0000"});
    LONG position;
    comkit::Bstr message;
    VARIANT_BOOL valid;
    // The mask wants two letters, a dash and four digits. In AB-12x4 the x stands where the third
    // digit belongs, at position 5 counted from zero.
    EXPECT_EQ(m_control->ValidateValue(comkit::Bstr(L"AB-12x4").Get(), &position, message.Put(), &valid),
              S_OK);
    EXPECT_EQ(valid, VARIANT_FALSE);
    EXPECT_EQ(position, 5);
    EXPECT_STREQ(message.Text(), L"This character should be a digit.");

    // The position and the message may be left out with null pointers, but not the result as well.
    EXPECT_EQ(m_control->ValidateValue(comkit::Bstr(L"AB-1234").Get(), nullptr, nullptr, &valid), S_OK);
    EXPECT_EQ(valid, VARIANT_TRUE);
    EXPECT_EQ(m_control->ValidateValue(nullptr, nullptr, nullptr, nullptr), E_POINTER);
}

TEST_F(Validation, ParameterIsJudgedByAllItsCurrentValues) {
    VARIANT_BOOL valid = VARIANT_TRUE;
    // No parameter has been set yet: the call fails, and it also overwrites the VARIANT_TRUE from
    // above.
    EXPECT_EQ(m_control->ValidateParameter(&valid), E_FAIL);
    EXPECT_EQ(valid, VARIANT_FALSE);

    // One limit is a text and the other an integer VARIANT, so both forms are covered in a single
    // pair.
    VARIANT ten{};
    ten.vt = VT_I4;
    ten.lVal = 10;
    const ParameterInfo plain = {.type = tzRVNumber, .limits = Limits{L"1", ten}};
    ParameterInfo generous = plain;
    generous.ranges = generous.nullable = true;
    // With ranges and null allowed, a null passes even beside an 11 that is over the limit, and
    // the range from 9 to 2 passes with its ends reversed. An end at 11 still fails, and an empty
    // lower end does not.
    const std::tuple<ParameterInfo, ValueList, bool> cases[] = {
        {plain, {}, false},
        {plain, {Single(L"1"), Single(L"10")}, true},
        {plain, {Single(L"1"), Single(L"11")}, false},
        {plain, {Null()}, false},
        {plain, {Range(L"1", L"2")}, false},
        {generous, {Null(), Single(L"11")}, true},
        {generous, {Range(L"9", L"2"), Range(L"", L"3")}, true},
        {generous, {Range(L"2", L"11")}, false},
    };
    for (const auto& [info, values, isValid] : cases) {
        SetParameter(info, {.current = values});
        EXPECT_EQ(m_control->ValidateParameter(&valid), S_OK);
        EXPECT_EQ(valid, comkit::ToVariantBool(isValid)) << testing::PrintToString(Current());
    }

    m_watch.FailMember("QueryInterface");
    EXPECT_EQ(m_control->ValidateParameter(&valid), E_FAIL);
}

TEST_F(Validation, NumberLimitIsReadAsItsTextSays) {
    using namespace std::literals;
    // A text given by reference is read as neutral text too, and not by the user's decimal symbol.
    comkit::Bstr thousand(L"1,000");
    // The VARIANT holds only a pointer to this variable, so it and the string must live until the
    // last case has run.
    BSTR referred = thousand.Get();
    VARIANT byReference{};
    byReference.vt = VT_BSTR | VT_BYREF;
    byReference.pbstrVal = &referred;

    // A limit that cannot be read as a number refuses values that would otherwise fit: 1 fails
    // against "1,000" and 12 against "12abc". Spaces around a number and an exponent are accepted.
    // The s and sv suffixes keep the characters after an embedded null, which a plain literal
    // would lose on conversion.
    const struct {
        Limit minimum, maximum;
        std::wstring_view value;
        bool valid;
    } cases[] = {
        {L"0", L"1,000", L"1", false},      {L"0", L"12abc", L"12", false},
        {L" 5 ", L"1e3", L"500", true},     {L"-1.5", L"250", L"-1.5", true},
        {L"-1.5", L"250", L"251", false},   {L"0", byReference, L"500", false},
        {L"0", L"1000\0x"s, L"500", false}, {L"0", L"1000", L"12\0abc"sv, false},
    };
    for (const auto& [minimum, maximum, value, valid] : cases) {
        SetParameter({.type = tzRVNumber, .limits = Limits{minimum, maximum}});
        VARIANT_BOOL isValid;
        EXPECT_EQ(m_control->ValidateValue(comkit::Bstr(value).Get(), nullptr, nullptr, &isValid), S_OK);
        EXPECT_EQ(isValid, comkit::ToVariantBool(valid)) << testing::PrintToString(std::wstring(value));
    }
}

}  // namespace
