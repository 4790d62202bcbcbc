// The list of a parameter that takes many values.

#include "support/prompt/panel_fixture.h"

using namespace host;

namespace {

// The tests fill the fields as a user would, press Select, and look at one list from two sides:
// Listed() gives the texts that the list box shows, Save() the values that reach the host.
// m_events gathers the panel's notices in order, '+' when there is something to save and '-' when
// there is nothing.
class SelectedValues : public PanelFixture {
protected:
    void Select(const std::wstring& text) {
        m_user.Enter(IDC_DISCRETE_EDIT, text);
        m_user.Click(IDC_DISCRETE_SELECT);
    }

    Texts Listed() const { return m_user.Entries(IDC_SELECTED_VALUES); }
};

TEST_F(SelectedValues, EmptyListCannotBeSaved) {
    Open({.multiple = true, .nullable = true});
    EXPECT_EQ(m_events, "+-");
    EXPECT_FALSE(m_user.IsEnabled(IDC_REMOVE));
    EXPECT_EQ(SaveInVain(), Texts{L"Please enter a valid value for this prompting variable."});

    // An empty string is a value of its own for a string parameter. It is listed as a pair of
    // quotes, since a blank row could not be told from none.
    Select(L"");
    EXPECT_EQ(Listed(), Texts{L"\"\""});
    EXPECT_EQ(m_events, "+-+");
}

// The container learns that there is something to save as soon as the NULL box is ticked.
TEST_F(SelectedValues, TickedNullBoxIsSomethingToSave) {
    Open({.multiple = true, .nullable = true});
    m_events.clear();
    m_user.Click(IDC_SET_TO_NULL);
    // With an empty list the second click takes away the only thing to save, hence "+-". Further
    // down the listed "a" remains when the box is cleared, so both clicks give '+'.
    m_user.Click(IDC_SET_TO_NULL);
    EXPECT_EQ(m_events, "+-");

    Select(L"a");
    m_events.clear();
    m_user.Click(IDC_SET_TO_NULL);
    m_user.Click(IDC_SET_TO_NULL);
    EXPECT_EQ(m_events, "++");

    m_user.Click(IDC_REMOVE);
    m_user.Click(IDC_SET_TO_NULL);
    EXPECT_EQ(m_events.back(), '+');
    EXPECT_EQ(Save(), Describe({Null()}));
}

TEST_F(SelectedValues, ValuesAndRangesAreSavedInTheirOrder) {
    const ValueList current = {Single(L"7"), Range(L"1", L"")};
    Open({.type = tzRVNumber, .ranges = true, .multiple = true}, {.current = current});
    m_user.Enter(IDC_RANGE_FROM_EDIT, L"2");
    m_user.Enter(IDC_RANGE_TO_EDIT, L"3");
    m_user.Click(IDC_RANGE_SELECT);
    Select(L"x");
    EXPECT_EQ(m_boxes.TakeTexts(), Texts{L"Please enter a numeric value."});
    Select(L"4");

    // The list shows numbers with three decimals, while the host gets the texts as they were given
    // or typed: "7" is listed as 7.000 and saved as "7".
    EXPECT_EQ(Listed(), (Texts{L"7.000", L"[1.000..)", L"[2.000..3.000]", L"4.000"}));
    EXPECT_EQ(Save(), (Texts{L"7", L"[1 .. *)", L"[2 .. 3]", L"4"}));
    // The pointers are compared, not the contents: a value that came from the host goes back as
    // the same object.
    EXPECT_EQ(m_parameter->current->items.at(1).Get(), current[1].Get());
}

TEST_F(SelectedValues, RemovingMovesTheSelectionOn) {
    Open({.multiple = true}, {.current = {Single(L"a"), Single(L"b"), Single(L"c")}});
    EXPECT_EQ(m_user.Text(IDC_DISCRETE_EDIT), L"a");
    m_events.clear();

    m_user.Choose(IDC_SELECTED_VALUES, 1);
    m_user.Click(IDC_REMOVE);
    EXPECT_EQ(Listed(), (Texts{L"a", L"c"}));
    EXPECT_EQ(m_user.Selection(IDC_SELECTED_VALUES), 1);

    // A double click removes the row under the mouse. One row height plus 2 pixels lies in the
    // second row, which is "c" by now.
    SendMessageW(m_user.Item(IDC_SELECTED_VALUES), WM_LBUTTONDBLCLK, MK_LBUTTON,
                 MAKELPARAM(2, SendMessageW(m_user.Item(IDC_SELECTED_VALUES), LB_GETITEMHEIGHT, 0, 0) + 2));
    EXPECT_EQ(Listed(), Texts{L"a"});

    // "c" was the last row, so the selection has gone back to "a" and Remove still has an entry to
    // take.
    m_user.Click(IDC_REMOVE);
    EXPECT_EQ(m_user.Selection(IDC_SELECTED_VALUES), LB_ERR);
    EXPECT_FALSE(m_user.IsEnabled(IDC_REMOVE));
    EXPECT_EQ(GetFocus(), m_user.Item(IDC_DISCRETE_EDIT));
    EXPECT_EQ(m_events, "++-");
}

TEST_F(SelectedValues, NullBoxTakesTheButtonsAndGivesThemBack) {
    Open({.ranges = true, .multiple = true, .nullable = true}, {.current = {Single(L"a")}});
    m_user.Click(IDC_REMOVE);
    // Opening the upper end disables its edit field and its include box, and also the no-limit box
    // of the lower end, so that the user cannot open both.
    m_user.Click(IDC_RANGE_TO_NO_LIMIT);
    const int buttons[] = {IDC_DISCRETE_SELECT, IDC_RANGE_SELECT, IDC_REMOVE};
    for (const bool isNull : {true, false}) {
        m_user.Click(IDC_SET_TO_NULL);
        for (const int id : buttons)
            EXPECT_EQ(m_user.IsEnabled(id), !isNull) << id;
    }

    // The range is as open as it was.
    for (const auto& [id, isEnabled] : {std::pair{IDC_RANGE_FROM_EDIT, true},
                                        {IDC_RANGE_FROM_INCLUDE, true},
                                        {IDC_RANGE_TO_NO_LIMIT, true},
                                        {IDC_RANGE_TO_EDIT, false},
                                        {IDC_RANGE_TO_INCLUDE, false},
                                        {IDC_RANGE_FROM_NO_LIMIT, false}})
        EXPECT_EQ(m_user.IsEnabled(id), isEnabled) << id;

    // Remove is given back with nothing to remove.
    m_events.clear();
    m_user.Click(IDC_REMOVE);
    EXPECT_EQ(Listed(), Texts{});
    EXPECT_FALSE(m_user.IsEnabled(IDC_REMOVE));
    EXPECT_EQ(m_events, "-");
}

TEST_F(SelectedValues, ValueThatTheHostRefusesIsNotListed) {
    // Both kinds of value need put_Value, so its failure lists nothing. A failing put_IsNull stops
    // just the single value, a failing put_HasNoLowerBound just the range.
    const std::pair<const char*, Texts> cases[] = {
        {"put_Value", {}},
        {"put_IsNull", {L"[b..c]"}},
        {"put_HasNoLowerBound", {L"a"}},
    };
    for (const auto& [member, listed] : cases) {
        Open({.ranges = true, .multiple = true}, {.current = {Single(L"a")}});
        // The field still shows the removed value, which is copied at Select.
        m_user.Click(IDC_REMOVE);
        m_user.Enter(IDC_RANGE_FROM_EDIT, L"b");
        m_user.Enter(IDC_RANGE_TO_EDIT, L"c");
        m_events.clear();

        // The failure starts only after the fields are filled, so that it hits the values made at
        // Select.
        m_watch.FailMember(member);
        m_user.Click(IDC_DISCRETE_SELECT);
        m_user.Click(IDC_RANGE_SELECT);
        EXPECT_TRUE(m_watch.HasFailed()) << member;
        EXPECT_EQ(Listed(), listed) << member;
        EXPECT_EQ(m_events, std::string(listed.size(), '+')) << member;
        EXPECT_EQ(m_boxes.TakeTexts(), Texts{}) << member;
        m_watch.StopFailing();
    }
}

TEST_F(SelectedValues, DuplicateIsJudgedByItsValueNotItsLook) {
    const std::wstring longText(80, L'x');
    const std::tuple<TzReportVariableValueType, Texts, Texts> cases[] = {
        {tzRVString, {L"abc", L"ABC"}, {L"abc"}},
        {tzRVString, {longText + L"1", longText + L"2", longText + L"2"}, {longText + L"1", longText + L"2"}},
        {tzRVNumber, {L"1.0001", L"1.0002", L"1.00020"}, {L"1.0001", L"1.0002"}},
    };
    // Three decimals would show 1.0001 and 1.0002 both as 1.000, yet both are kept, while 1.00020
    // equals 1.0002 and is dropped. Strings that differ in case alone are duplicates.
    for (const auto& [type, typed, saved] : cases) {
        Open({.type = type, .multiple = true});
        for (const std::wstring& text : typed)
            Select(text);
        EXPECT_EQ(Save(), saved);
        EXPECT_EQ(m_events, "+-" + std::string(saved.size(), '+'));
    }

    Open({.multiple = true, .pickListName = L"list"},
         {.pickList = {Single(L"1", L"Smith", true), Single(L"2", L"Smith", true)}});
    // Both entries show Smith. Their values 1 and 2 differ, so both are listed, and the second
    // pick of entry 0 adds nothing.
    for (const int entry : {0, 1, 0}) {
        m_user.Choose(IDC_DISCRETE_COMBO, entry);
        m_user.Click(IDC_DISCRETE_SELECT);
    }
    EXPECT_EQ(Save(), (Texts{L"1", L"2"}));

    // Texts that differ only after a null unit differ.
    const std::wstring first(L"12\0a", 4), second(L"12\0b", 4);
    // A comparison that stopped at the null would find 12 twice and list one value.
    Open({.type = tzRVNumber, .multiple = true, .pickListName = L"list"},
         {.pickList = {Single(first), Single(second)}});
    for (const int entry : {0, 1}) {
        m_user.Choose(IDC_DISCRETE_COMBO, entry);
        m_user.Click(IDC_DISCRETE_SELECT);
    }
    EXPECT_EQ(Save(), (Texts{first, second}));
}

// The panel has made the values itself, and need not ask what they are.
TEST_F(SelectedValues, HostThatWillNotTellTheKindOfAValueGetsItsListRight) {
    Open({.ranges = true, .multiple = true});
    m_watch.FailMember("get_IsSingleValue");
    // The second round brings ABC and the same range again, and both are dropped as duplicates
    // while the getter still fails.
    for (const wchar_t* typed : {L"abc", L"ABC"}) {
        Select(typed);
        m_user.Enter(IDC_RANGE_FROM_EDIT, L"a");
        m_user.Enter(IDC_RANGE_TO_EDIT, L"b");
        m_user.Click(IDC_RANGE_SELECT);
    }
    EXPECT_TRUE(m_watch.HasFailed());
    EXPECT_EQ(Listed(), (Texts{L"abc", L"[a..b]"}));
    m_watch.StopFailing();
    EXPECT_EQ(Save(), (Texts{L"abc", L"[a .. b]"}));
}

TEST_F(SelectedValues, TextAtAnOpenEndMakesNoNewRange) {
    Open({.discrete = false, .ranges = true, .multiple = true}, {.current = {Range(L"a", L"")}});
    // This click closes the upper end so that "z" can be typed, and the next one opens it again
    // with "z" left in the field. Select then makes [a..) once more, which is a duplicate.
    m_user.Click(IDC_RANGE_TO_NO_LIMIT);
    m_user.Enter(IDC_RANGE_TO_EDIT, L"z");
    m_user.Click(IDC_RANGE_TO_NO_LIMIT);
    m_user.Click(IDC_RANGE_SELECT);
    EXPECT_EQ(Listed(), Texts{L"[a..)"});
}

TEST_F(SelectedValues, PickingFromDefaultsKeepsTheList) {
    Open({.type = tzRVDate, .multiple = true},
         {.defaults = {Single(L"Date( 2007, 3, 9 )"), Single(L"Date( 2008, 1, 1 )")}});
    // The picker shows the first default, so Select lists it without any input.
    m_user.Click(IDC_DISCRETE_SELECT);

    m_user.Click(IDC_PICK_FROM_DEFAULTS);
    EXPECT_EQ(m_user.Text(IDC_HINT_TEXT), L"Please choose a date value (format: Date( year, month, day )).");
    m_user.Choose(IDC_DISCRETE_COMBO, 1);
    m_user.Click(IDC_DISCRETE_SELECT);

    m_user.Click(IDC_PICK_FROM_DEFAULTS);
    m_user.PickDate(IDC_DISCRETE_DATE, 2009, 2, 3);
    m_user.Click(IDC_DISCRETE_SELECT);
    EXPECT_EQ(Save(), (Texts{L"Date( 2007, 3, 9 )", L"Date( 2008, 1, 1 )", L"Date( 2009, 2, 3 )"}));
}

TEST_F(SelectedValues, MissingPickListIsReportedForItsParameterOnly) {
    // Set before Open, because the pick list is read while the parameter is being set. It still
    // fails at the second parameter, which names no list and so gets no message.
    m_watch.FailMember("get_PicklistValues");
    Open({.pickListName = L"towns.txt"}, {.defaults = {Single(L"Oslo")}});
    EXPECT_EQ(m_boxes.TakeTexts(), Texts{L"Failed to open picklist file towns.txt.  Please ensure that this "
                                         L"file exists, and that you have permission to read it."});
    EXPECT_EQ(m_user.Entries(IDC_DISCRETE_COMBO), Texts{L"Oslo"});

    SetParameter({});
    EXPECT_EQ(m_boxes.TakeTexts(), Texts{});
}

}  // namespace
