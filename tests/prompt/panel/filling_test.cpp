// What the panel takes from the host when it fills its lists and fields.

#include <algorithm>

#include "comkit/geometry.h"
#include "support/prompt/panel_fixture.h"

using namespace host;

namespace {

class Filling : public PanelFixture {};

TEST_F(Filling, PickListThatFailsHalfWayShowsWhatCameBefore) {
    Open({.pickListName = L"list"});
    m_watch.FailMember("Next", 2);
    SetParameter({.pickListName = L"list"}, {.pickList = {Single(L"a"), Single(L"b"), Single(L"c")}});
    EXPECT_TRUE(m_watch.HasFailed());
    m_watch.StopFailing();
    EXPECT_EQ(m_user.Entries(IDC_DISCRETE_COMBO), Texts{L"a"});
}

TEST_F(Filling, EmptyTextsStandOutInTheLists) {
    Open({.ranges = true, .pickListName = L"list"},
         {.defaults = {Single(L"")}, .pickList = {Single(L""), Single(L"x")}});
    EXPECT_EQ(m_user.Entries(IDC_DISCRETE_COMBO), (Texts{L" ", L"x", L"\"\""}));
    EXPECT_EQ(m_user.Entries(IDC_RANGE_TO_COMBO), (Texts{L" ", L"x", L"\"\""}));
}

TEST_F(Filling, ManyCurrentValuesAreListedAndTheFirstIsShown) {
    Open({.type = tzRVNumber, .multiple = true},
         {.defaults = {Single(L"9")}, .current = {Single(L"1"), Single(L"2"), Single(L"3")}});
    EXPECT_EQ(m_user.Entries(IDC_SELECTED_VALUES), (Texts{L"1.000", L"2.000", L"3.000"}));
    EXPECT_EQ(m_user.Selection(IDC_SELECTED_VALUES), 0);
    EXPECT_TRUE(m_user.IsEnabled(IDC_REMOVE));
    EXPECT_EQ(m_user.Entries(IDC_DISCRETE_COMBO), Texts{L"9.000"});
    EXPECT_EQ(m_user.Text(IDC_DISCRETE_COMBO), L"1.000");
    EXPECT_EQ(m_events.back(), '+');
}

TEST_F(Filling, WithoutCurrentValuesTheFirstDefaultIsShown) {
    Open({.type = tzRVNumber, .multiple = true}, {.defaults = {Single(L"9"), Single(L"8")}});
    EXPECT_EQ(m_user.Entries(IDC_SELECTED_VALUES), Texts{});
    EXPECT_FALSE(m_user.IsEnabled(IDC_REMOVE));
    EXPECT_EQ(m_user.Text(IDC_DISCRETE_COMBO), L"9.000");
    EXPECT_EQ(m_events.back(), '-');
}

TEST_F(Filling, CurrentNullIsShownByTheBoxAlone) {
    Open({.type = tzRVNumber, .nullable = true}, {.current = {Null()}});
    EXPECT_TRUE(m_user.IsChecked(IDC_SET_TO_NULL));
    EXPECT_EQ(m_user.Text(IDC_DISCRETE_EDIT), L"");
    EXPECT_EQ(m_events, "++");
}

TEST_F(Filling, BooleansOfferTheWordsInEveryCombo) {
    Open({.type = tzRVBoolean, .ranges = true});
    for (const int id : {IDC_DISCRETE_COMBO, IDC_RANGE_FROM_COMBO, IDC_RANGE_TO_COMBO})
        EXPECT_EQ(m_user.Entries(id), (Texts{L"True", L"False"})) << id;
}

TEST_F(Filling, ExtentFollowsTheLayoutWhileTheWindowKeepsItsRoom) {
    Open({.type = tzRVNumber, .ranges = true, .multiple = true, .nullable = true});
    const SIZE big = Extent();
    const SIZE window = comkit::SizeOf(comkit::WindowRect(m_user.Panel()).value());
    SetParameter({.type = tzRVNumber});
    const SIZE small = Extent();
    EXPECT_LT(small.cy, big.cy);
    EXPECT_EQ(comkit::SizeOf(comkit::WindowRect(m_user.Panel()).value()).cy, window.cy);
}

TEST_F(Filling, SecondExtentIsNotMeasuredAgain) {
    SetParameter({.type = tzRVNumber, .ranges = true});
    const SIZE first = Extent();
    const size_t calls = m_watch.Calls().size();
    const SIZE second = Extent();
    EXPECT_EQ(m_watch.Calls().size(), calls);
    EXPECT_EQ(std::pair(first.cx, first.cy), std::pair(second.cx, second.cy));
}

TEST_F(Filling, SameParameterSetAgainIsReadAgain) {
    Open({.name = L"Region"});
    m_events.clear();
    m_parameter->info.name = L"Area";
    m_parameter->info.nullable = true;
    EXPECT_EQ(m_control->put_ReportParameter(m_parameter.Get()), S_OK);
    EXPECT_EQ(m_control->put_ReportParameter(m_parameter.Get()), S_OK);
    EXPECT_EQ(m_events.substr(0, 1), "+");
    EXPECT_EQ(std::count(m_events.begin(), m_events.end(), '+'), 4);
    EXPECT_EQ(m_user.Text(IDC_PROMPT_NAME), L"Area");
    EXPECT_TRUE(m_user.IsShown(IDC_SET_TO_NULL));
}

// A parameter without a value of its own must not be given the one that the panel showed before.
TEST_F(Filling, PickersOfTheNextParameterForgetTheValueBefore) {
    for (const auto& [type, given] :
         {std::pair(tzRVDate, L"Date( 2007, 3, 9 )"), std::pair(tzRVTime, L"Time( 7, 6, 5 )")}) {
        Open({.type = type}, {.current = {Single(given)}});
        SetParameter({.type = type});
        EXPECT_NE(Save(), Texts{given}) << given;
        // A value with an empty text is no value either.
        SetParameter({.type = type}, {.current = {Single(L"")}});
        EXPECT_NE(Save(), Texts{given}) << given;
    }
    const ParameterInfo range = {.type = tzRVDate, .discrete = false, .ranges = true};
    Open(range, {.current = {Range(L"Date( 2007, 3, 9 )", L"Date( 2008, 4, 10 )")}});
    SetParameter(range);
    EXPECT_NE(Save(), Texts{L"[Date( 2007, 3, 9 ) .. Date( 2008, 4, 10 )]"});
}

}  // namespace
