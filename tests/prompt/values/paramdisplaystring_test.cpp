/*
 * Checks the text that shows a report parameter's value, made from its type, its description and a
 * locale. The fixture builds example host values and passes them through MakeParamDisplayString,
 * which handles single values and ranges alike. Its HostWatch makes chosen host calls fail, which
 * mostly costs a part of the text and not the whole result.
 */
#include "prompt/values/paramdisplaystring.h"

#include <gtest/gtest.h>

#include "support/host/hostwatch.h"

namespace {

using host::Single;

class DisplayString : public testing::Test {
protected:
    // The view keeps nulls inside the text, so the comparisons cover what follows them. A failure
    // is reported with EXPECT, as ASSERT cannot be used in a function that returns a value.
    static std::wstring Shown(const host::ComPtr<ISReportParameterValue>& value,
                              TzReportVariableValueType type, LCID locale = LOCALE_USER_DEFAULT) {
        comkit::Bstr text;
        EXPECT_EQ(MakeParamDisplayString(value.Get(), type, locale, text), S_OK);
        return std::wstring(text.View());
    }

    support::HostWatch m_watch;
};

TEST_F(DisplayString, FollowsTheValueType) {
    // A number that cannot be read in full is shown as it stands and loses its description:
    // "12abc" gives "12abc", without " - D". The same goes for grouped digits and for 1e400, which
    // is beyond the range of a double. An empty number keeps its description.
    const struct {
        TzReportVariableValueType type;
        std::wstring_view value;
        std::wstring_view shown;
    } cases[] = {
        {tzRVNumber, L"-1234.5", L"-1,234.500 - D"},
        {tzRVCurrency, L"1234.5", L"$1,234.50 - D"},
        {tzRVNumber, L"", L" - D"},
        {tzRVNumber, L"abc", L"abc"},
        {tzRVNumber, L"12abc", L"12abc"},
        {tzRVNumber, std::wstring_view(L"12\0abc", 6), std::wstring_view(L"12\0abc", 6)},
        {tzRVCurrency, L"1,000", L"1,000"},
        {tzRVNumber, L" 12 ", L"12.000 - D"},
        {tzRVCurrency, L"1e400", L"1e400"},
        {tzRVString, L"1234.5", L"1234.5 - D"},
        {tzRVDate, L"date(2007,3,9)", L"date(2007,3,9) - D"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Shown(Single(std::wstring(c.value), L"D"), c.type), c.shown);
}

TEST_F(DisplayString, FormatsNumbersForTheGivenLocale) {
    constexpr LCID kGermany = 1031;
    // The value texts use a point whatever the locale, and just the output follows it: 1234.5
    // becomes "1.234,500".
    EXPECT_EQ(Shown(host::Range(L"0.5", L"1234.5"), tzRVNumber, kGermany), L"[0,500..1.234,500]");
}

TEST_F(DisplayString, CutsStringsAndDescriptionsAfterEightyUnits) {
    // Eighty units is the longest text left whole. One more cuts it back to eighty and adds dots,
    // for value and description separately, but a date is not cut.
    const std::wstring eighty(80, L'x');
    EXPECT_EQ(Shown(Single(eighty, eighty), tzRVString), eighty + L" - " + eighty);
    EXPECT_EQ(Shown(Single(eighty + L"y", eighty + L"z"), tzRVString), eighty + L"... - " + eighty + L"...");
    EXPECT_EQ(Shown(Single(eighty + L"y"), tzRVDate), eighty + L"y");
}

TEST_F(DisplayString, NullBeatsADescriptionAloneWhichBeatsTheValue) {
    // The last argument asks for the description alone, which is then shown whole although it has
    // 100 units. With the description cleared the result is empty and does not fall back to the
    // value.
    const auto value = Single(L"1", std::wstring(100, L'd'), true);
    EXPECT_EQ(Shown(value, tzRVNumber), value->description);
    value->description.clear();
    EXPECT_EQ(Shown(value, tzRVNumber), L"");
    value->isNull = true;
    EXPECT_EQ(Shown(value, tzRVNumber), L"NULL");
}

TEST_F(DisplayString, BracketsTellWhichBoundsARangeIncludes) {
    const auto range = host::Range(L"a", L"z");
    EXPECT_EQ(Shown(range, tzRVString), L"[a..z]");
    range->lower.open = true;
    EXPECT_EQ(Shown(range, tzRVString), L"(..z]");
    range->upper.open = true;
    EXPECT_EQ(Shown(range, tzRVString), L"(..)");
    // A bound that is not included gets a round bracket but keeps its value, while an open one
    // loses its value as well.
    range->lower.open = range->upper.open = range->upper.included = false;
    EXPECT_EQ(Shown(range, tzRVString), L"[a..z)");
    range->lower.included = false;
    EXPECT_EQ(Shown(range, tzRVString), L"(a..z)");
}

TEST_F(DisplayString, LeavesOutWhatTheHostRefuses) {
    const auto range = host::Range(L"a", L"z");
    range->upper.value->description = L"D";
    // A refused bound or value leaves its place empty, and a refused get_IncludesLowerBound counts
    // as not included. Refusing get_IsNull or get_IsSingleValue changes nothing for a range.
    const std::pair<const char*, const wchar_t*> cases[] = {
        {"get_FromValue", L"[..z - D]"},      {"get_ToValue", L"[a..]"},
        {"get_Value", L"[.. - D]"},           {"get_Description", L"[a..z]"},
        {"get_IsNull", L"[a..z - D]"},        {"get_IncludesLowerBound", L"(a..z - D]"},
        {"get_IsSingleValue", L"[a..z - D]"},
    };
    for (const auto& [member, shown] : cases) {
        m_watch.FailMember(member);
        EXPECT_EQ(Shown(range, tzRVString), shown) << member;
    }
}

TEST_F(DisplayString, NeedsAValueOfAKnownKind) {
    comkit::Bstr text;
    EXPECT_EQ(MakeParamDisplayString(nullptr, tzRVString, LOCALE_USER_DEFAULT, text), E_POINTER);
    EXPECT_EQ(MakeSingleValDisplayString(nullptr, tzRVString, LOCALE_USER_DEFAULT, text), E_POINTER);
    EXPECT_EQ(MakeRangeValDisplayString(nullptr, tzRVString, LOCALE_USER_DEFAULT, text), E_POINTER);

    // A range still shows when get_IsSingleValue fails, but a single value then gives
    // E_INVALIDARG.
    for (const char* member : {"get_IsSingleValue", "QueryInterface"}) {
        m_watch.FailMember(member);
        EXPECT_EQ(MakeParamDisplayString(Single(L"a").Get(), tzRVString, LOCALE_USER_DEFAULT, text),
                  E_INVALIDARG);
    }
}

using GermanDisplayString = DisplayString;

// The locale is left at the user's default, so these texts need a German user. NULL stays the same
// in any case.
TEST_F(GermanDisplayString, SpeaksTheUsersLanguageExceptForNull) {
    EXPECT_EQ(Shown(Single(L"False"), tzRVBoolean), L"Falsch");
    EXPECT_EQ(Shown(Single(L"False"), tzRVString), L"False");
    EXPECT_EQ(Shown(Single(L"1234.5"), tzRVNumber), L"1.234,500");
    EXPECT_EQ(Shown(host::Null(), tzRVNumber), L"NULL");
}

}  // namespace
