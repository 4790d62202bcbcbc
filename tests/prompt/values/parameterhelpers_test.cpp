/*
 * Checks the two helpers for host parameter values: EachValue, which walks a host collection in a
 * range-for loop, and CopyParameterSingleValue, which copies one value's fields to another. Host
 * calls are made to fail through the fixture's HostWatch, to show which failures end a walk or
 * spoil a copy.
 */
#include "prompt/values/parameterhelpers.h"

#include <gtest/gtest.h>

#include "support/host/hostwatch.h"
#include "support/texts.h"

namespace {

class ParameterHelpers : public testing::Test {
protected:
    // Keeps the values seen and describes them after the walk, so the tests can compare plain
    // texts.
    Texts Walk() const {
        host::ValueList seen;
        for (const auto& value : EachValue(m_values))
            seen.push_back(value);
        return host::Describe(seen);
    }

    support::HostWatch m_watch;
    comkit::ComPtr<host::Values> m_values =
        host::Make<host::Values>(host::ValueList{host::Single(L"a"), host::Single(L"b"), host::Single(L"c")});
};

TEST_F(ParameterHelpers, EveryWalkStartsAtTheFirstValue) {
    EXPECT_EQ(Walk(), (Texts{L"a", L"b", L"c"}));
    EXPECT_EQ(Walk(), (Texts{L"a", L"b", L"c"}));
}

TEST_F(ParameterHelpers, AWalkEndsWhereTheHostGivesNothing) {
    // The first Next gives "a" and the second fails, which ends the walk without an error.
    m_watch.FailMember("Next", 2);
    EXPECT_EQ(Walk(), Texts{L"a"});

    m_watch.StopFailing();
    // An empty item in the middle ends the walk too, so the "d" behind it is not reached.
    m_values->items[2].Reset();
    m_values->items.push_back(host::Single(L"d"));
    EXPECT_EQ(Walk(), (Texts{L"a", L"b"}));

    // A null collection is walked as an empty one.
    m_values.Reset();
    EXPECT_EQ(Walk(), Texts{});
}

TEST_F(ParameterHelpers, ACopyTakesAllFourFields) {
    const auto source = host::Single(L"value", L"description", true);
    source->isNull = true;
    const auto copy = host::Single(L"");

    EXPECT_TRUE(CopyParameterSingleValue(copy.Get(), source.Get()));
    EXPECT_TRUE(copy->isNull);
    EXPECT_EQ(copy->text, L"value");
    EXPECT_EQ(copy->description, L"description");
    EXPECT_TRUE(copy->showDescriptionOnly);

    EXPECT_FALSE(CopyParameterSingleValue(nullptr, source.Get()));
    EXPECT_FALSE(CopyParameterSingleValue(copy.Get(), nullptr));
}

TEST_F(ParameterHelpers, ACopyCanDoWithoutTheDescriptionOnly) {
    // The second member tells whether the copy still reports success while the named call fails.
    const std::pair<const char*, bool> cases[] = {
        {"get_IsNull", false}, {"put_IsNull", false},     {"get_Value", false},
        {"put_Value", false},  {"get_Description", true}, {"put_ShowDescriptionOnly", true}};
    for (const auto& [refused, copied] : cases) {
        m_watch.FailMember(refused);
        EXPECT_EQ(CopyParameterSingleValue(host::Single(L"").Get(), host::Single(L"value").Get()), copied)
            << refused;
    }
}

}  // namespace
