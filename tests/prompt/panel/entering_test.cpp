// From what the user gives to what the host receives.

#include "comkit/automation.h"
#include "support/no_memory.h"
#include "support/prompt/panel_fixture.h"
#include "support/user_input.h"

using namespace host;

namespace {

using Entering = PanelFixture;
using GermanEntering = PanelFixture;
using JapaneseEntering = PanelFixture;

// Expected wherever a range is refused for its order, so a change of the DLL's message has to be
// made here too.
constexpr wchar_t kOutOfOrder[] = L"The starting value of a range cannot be greater than the ending value.";

TEST_F(Entering, TypedValuesAreSavedInTheirNeutralForm) {
    // Each case gives the parameter, the text typed and the text saved. The number loses its group
    // separator and its last zero, the amount its currency sign, while a string keeps even its
    // outer blanks. In the first mask ">" raises the letters and the hyphen is filled in without
    // being typed.
    const std::tuple<ParameterInfo, const wchar_t*, const wchar_t*> cases[] = {
        {{.type = tzRVNumber}, L"-1,234.50", L"-1234.5"},
        {{.type = tzRVCurrency}, L"$19.99", L"19.99"},
        {{.type = tzRVString}, L" Zürich 東京 ", L" Zürich 東京 "},
        {{.editMask = L">LL-0000"}, L"ab1234", L"AB-1234"},
        {{.editMask = L"Password"}, L"secret", L"secret"},
    };
    for (const auto& [info, typed, saved] : cases) {
        // The field opens with a value in it, so the typed text has to replace the old one, not
        // join it.
        Open(info, {.current = {Single(L"1")}});
        EXPECT_EQ(GetFocus(), m_user.Item(IDC_DISCRETE_EDIT));
        m_user.Enter(IDC_DISCRETE_EDIT, typed);
        EXPECT_EQ(Save(), Texts{saved});
        EXPECT_EQ(m_events, "++");
    }
}

// What is saved is the number typed, and so passes the limits that the typed number passed.
TEST_F(Entering, TypedNumberWithinTheLimitsIsSavedWithinThem) {
    // Both limits are the typed number itself, so a single digit lost on the way out would make
    // the saved value fail. The last number is 2^54 + 12, which a double holds exactly, but 15
    // significant digits would turn it into 18014398509482000.
    const wchar_t* const typed[] = {L"0.000000000000001", L"0.123456789012345", L"18014398509481996"};
    for (const wchar_t* number : typed) {
        Open({.type = tzRVNumber, .limits = Limits{number, number}});
        m_user.Enter(IDC_DISCRETE_EDIT, number);
        EXPECT_EQ(Save(), Texts{number});
        VARIANT_BOOL valid;
        // The host's own check has to agree with the save about the same text.
        EXPECT_EQ(m_control->ValidateValue(comkit::Bstr(number).Get(), nullptr, nullptr, &valid), S_OK);
        EXPECT_EQ(valid, VARIANT_TRUE) << number;
    }
}

TEST_F(Entering, DatesAndTimesComeFromThePickers) {
    Open({.type = tzRVDate});
    m_user.PickDate(IDC_DISCRETE_DATE, 2024, 2, 29);
    EXPECT_EQ(Save(), Texts{L"Date( 2024, 2, 29 )"});

    Open({.type = tzRVTime});
    m_user.PickTime(IDC_DISCRETE_TIME, 23, 5, 9);
    EXPECT_EQ(Save(), Texts{L"Time( 23, 5, 9 )"});

    // Only the date is picked. The time of the current value, 14:05:00, has to stay as it was and
    // be joined to the new day.
    Open({.type = tzRVDateTime}, {.current = {Single(L"DateTime( 2007, 3, 9, 14, 5, 0 )")}});
    m_user.PickDate(IDC_DISCRETE_DATE, 1999, 12, 31);
    EXPECT_EQ(Save(), Texts{L"DateTime( 1999, 12, 31, 14, 5, 0 )"});
}

// The panel keeps its window when the parameter changes, so its controls of one type serve the next.
TEST_F(Entering, AParameterOfAnotherTypeOnTheOpenPanelIsEnteredInItsOwnControls) {
    Open({.type = tzRVNumber}, {.current = {Single(L"5")}});
    // SetParameter changes the parameter on the open panel. The number's edit field has to be
    // hidden, or it would stand beside the pickers and could still be typed into.
    SetParameter({.type = tzRVDateTime}, {.current = {Single(L"DateTime( 2007, 3, 9, 14, 5, 0 )")}});
    EXPECT_FALSE(m_user.IsShown(IDC_DISCRETE_EDIT));
    EXPECT_EQ(Save(), Texts{L"DateTime( 2007, 3, 9, 14, 5, 0 )"});

    SetParameter({.type = tzRVDate}, {.current = {Single(L"Date( 2007, 3, 19 )")}});
    m_user.PickDate(IDC_DISCRETE_DATE, 2024, 2, 29);
    EXPECT_EQ(Save(), Texts{L"Date( 2024, 2, 29 )"});

    SetParameter({.pickListName = L"list"}, {.pickList = {Single(L"one"), Single(L"two")}});
    EXPECT_FALSE(m_user.IsShown(IDC_DISCRETE_DATE));
    m_user.Choose(IDC_DISCRETE_COMBO, 1);
    EXPECT_EQ(Save(), Texts{L"two"});

    SetParameter({.type = tzRVTime}, {.current = {Single(L"Time( 1, 2, 3 )")}});
    EXPECT_FALSE(m_user.IsShown(IDC_DISCRETE_COMBO));
    // The first save takes the value as given, the second the one from the picker, so both ways
    // are tried after the change of controls.
    EXPECT_EQ(Save(), Texts{L"Time( 1, 2, 3 )"});
    m_user.PickTime(IDC_DISCRETE_TIME, 23, 5, 9);
    EXPECT_EQ(Save(), Texts{L"Time( 23, 5, 9 )"});
}

TEST_F(Entering, FirstKeyIsNotLostOnALeadingLiteral) {
    for (const wchar_t* pickList : {L"", L"list"}) {
        // The first position holds a bracket that nobody types. The first digit has to pass over
        // it to the position behind, else the 1 would be lost and only 23 remain. Without a pick
        // list the field is an edit, with one it is a combo box.
        Open({.editMask = L"(999)", .pickListName = pickList});
        TypeText(GetFocus(), L"123");
        EXPECT_EQ(Save(), Texts{L"(123)"}) << pickList;
    }
}

TEST_F(Entering, DigitThatAPickerStillHoldsBackIsSaved) {
    Open({.type = tzRVDate}, {.current = {Single(L"Date( 2007, 3, 19 )")}});
    PressKey(GetFocus(), VK_RIGHT);  // to the month
    // A 1 may yet become 10, 11 or 12, so the picker waits for another digit before it changes its
    // date. The save has to make it finish: March becomes January and the 19th stays.
    TypeText(GetFocus(), L"1");
    EXPECT_EQ(Save(), Texts{L"Date( 2007, 1, 19 )"});
    // Getting the digit out of the picker must not cost the user his place.
    EXPECT_EQ(GetFocus(), m_user.Item(IDC_DISCRETE_DATE));
}

TEST_F(Entering, BooleansAreChosenNotTyped) {
    Open({.type = tzRVBoolean, .ranges = true});
    for (const int combo : {IDC_DISCRETE_COMBO, IDC_RANGE_FROM_COMBO, IDC_RANGE_TO_COMBO})
        EXPECT_EQ(m_user.Entries(combo), (Texts{L"True", L"False"})) << combo;
    m_user.Choose(IDC_RANGE_FROM_COMBO, 0);
    m_user.Choose(IDC_RANGE_TO_COMBO, 1);
    // The range from True to False is complete. What is refused is the discrete field, in which
    // nothing has been chosen yet.
    EXPECT_EQ(SaveInVain(), Texts{L"Boolean values must be either \"True\" or \"False\"."});

    m_user.Choose(IDC_DISCRETE_COMBO, 1);
    // This text goes nowhere, as the box can only be chosen from: the save below still gives
    // False.
    m_user.Enter(IDC_DISCRETE_COMBO, L"True");
    // Booleans have no order, so a range from True to False is legal.
    EXPECT_EQ(Save(), (Texts{L"False", L"[True .. False]"}));
}

// A host's entry that says more than a number is no number to compare: 12abc is not 12.
TEST_F(Entering, ChosenRangeIsInOrderOnlyForNumbersThatRead) {
    const ValueList pickList = {Single(L"12abc"), Single(L"13"), Single(L" 12 ")};
    Open({.type = tzRVNumber, .discrete = false, .ranges = true, .pickListName = L"list"},
         {.pickList = pickList});
    // Reading only the leading digits would give 12 to 13, which is in order, and the save would
    // wrongly succeed.
    m_user.Choose(IDC_RANGE_FROM_COMBO, 0);
    m_user.Choose(IDC_RANGE_TO_COMBO, 1);
    EXPECT_EQ(SaveInVain(), Texts{kOutOfOrder});

    // Blanks around a number do not spoil it: it is compared as 12, but saved with its blanks as
    // the host wrote it.
    m_user.Choose(IDC_RANGE_FROM_COMBO, 2);
    EXPECT_EQ(Save(), Texts{L"[ 12  .. 13]"});
}

TEST_F(Entering, RefusedEntryKeepsCurrentValues) {
    // A limit can be given as text or as a number; one of each is used here.
    Open({.type = tzRVNumber, .limits = Limits{L"1", 10.0}}, {.current = {Single(L"5")}});
    m_user.Enter(IDC_DISCRETE_EDIT, L"11");
    EXPECT_EQ(SaveInVain(), Texts{L"The value must be between 1.000 and 10.000."});
    // The limits themselves are allowed, so 10 passes where 11 did not.
    m_user.Enter(IDC_DISCRETE_EDIT, L"10");
    EXPECT_EQ(Save(), Texts{L"10"});
}

TEST_F(Entering, UntouchedFieldsSaveWhatTheyWereGiven) {
    // Each value would suffer if it were read back from its field. Numbers are shown with three
    // decimals: 3.14159 would become 3.142, above its limit of 3.1416, and both bounds of 0.00011
    // to 0.00012 would become 0.000. Others do not fill their mask, are very long, or mix a null
    // with a date. The limits of the time are fractions of a day, 8:00 to 17:00.
    const std::pair<ParameterInfo, ValueList> cases[] = {
        {{.type = tzRVNumber, .limits = Limits{0.0, 3.1416}}, {Single(L"3.14159")}},
        {{.type = tzRVCurrency, .pickListName = L"list"}, {Single(L"0.125", L"An eighth", true)}},
        {{.type = tzRVNumber, .discrete = false, .ranges = true}, {Range(L"0.00011", L"0.00012")}},
        {{.type = tzRVString, .ranges = true}, {Single(L"one"), Range(L"a", L"")}},
        {{.editMask = L"999-999"}, {Single(L"12-")}},
        {{.type = tzRVString}, {Single(std::wstring(70000, L'x'))}},
        {{.type = tzRVTime, .limits = Limits{8 / 24.0, 17 / 24.0}}, {Single(L"Time( 12, 30, 0 )")}},
        {{.type = tzRVDate, .multiple = true, .nullable = true}, {Null(), Single(L"Date( 2007, 3, 9 )")}},
    };
    for (const auto& [info, values] : cases) {
        Open(info, {.current = values});
        EXPECT_EQ(Save(), Describe(values));
    }
}

TEST_F(Entering, UntouchedValueIsCheckedAsGivenAndEditedOneAsShown) {
    Open({.type = tzRVNumber, .limits = Limits{0.0, 10.0}}, {.current = {Single(L"10.0004")}});
    // What is shown looks as if it were within the limits, but the value behind it is 10.0004 and
    // above them.
    EXPECT_EQ(m_user.Text(IDC_DISCRETE_EDIT), L"10.000");
    EXPECT_EQ(SaveInVain().size(), 1u);
    // The same text again, but now entered by the user, so it counts as 10 and no longer stands
    // for the value given.
    m_user.Enter(IDC_DISCRETE_EDIT, L"10.000");
    EXPECT_EQ(Save(), Texts{L"10"});
}

TEST_F(Entering, UntouchedValueIsCheckedToTheEndOfItsText) {
    // The length is passed so that the null character stays within the text. A check that stopped
    // there would see 12 and let the value through.
    Open({.type = tzRVNumber}, {.current = {Single(std::wstring(L"12\0abc", 6))}});
    EXPECT_EQ(SaveInVain().size(), 1u);
}

TEST_F(Entering, ChosenEntryIsSavedAsTheHostsOwnObject) {
    const ValueList pickList = {Single(L"DE", L"Germany", true), Single(L"")};
    const ValueList defaults = {Single(L"FR", L"France"), Single(L"")};
    Open({.pickListName = L"countries"}, {.defaults = defaults, .pickList = pickList});
    // The pick list comes first and the defaults follow. An entry marked to show only its
    // description does so, others show value and description. An empty text is a blank in the pick
    // list and a pair of quotes among the defaults, so that it can be seen.
    EXPECT_EQ(m_user.Entries(IDC_DISCRETE_COMBO), (Texts{L"Germany", L" ", L"FR - France", L"\"\""}));
    // The first default is chosen from the start. Once chosen, it shows its value alone, without
    // the description that its entry has in the list.
    EXPECT_EQ(m_user.Text(IDC_DISCRETE_COMBO), L"FR");
    Save();
    // Pointers are compared, not texts: the host gets back its own object, not a new one with the
    // same value.
    EXPECT_EQ(m_parameter->current->items.at(0).Get(), defaults[0].Get());

    m_user.Choose(IDC_DISCRETE_COMBO, 0);
    EXPECT_EQ(m_user.Text(IDC_DISCRETE_COMBO), L"Germany");
    Save();
    EXPECT_EQ(m_parameter->current->items.at(0).Get(), pickList[0].Get());
}

TEST_F(Entering, TypingOrPastingOverAnEntrySavesTheNewText) {
    for (const wchar_t* mask : {L"", L"LLL"}) {
        for (const auto replace : {&PanelUser::Enter, &PanelUser::Paste}) {
            Open({.editMask = mask, .pickListName = L"list"}, {.pickList = {Single(L"one"), Single(L"two")}});
            // An entry is chosen first, so that a selection left over from it would save "two" in
            // place of the new text.
            m_user.Choose(IDC_DISCRETE_COMBO, 1);
            (m_user.*replace)(IDC_DISCRETE_COMBO, L"six");
            EXPECT_EQ(Save(), Texts{L"six"}) << mask;
        }
    }
}

TEST_F(Entering, OpeningTheListChoosesNothing) {
    Open({.pickListName = L"list"}, {.pickList = {Single(L"100")}});
    m_user.Enter(IDC_DISCRETE_COMBO, L"10");
    // A combo box that drops its list looks for an entry beginning with the text in its field.
    // Here 100 begins with the typed 10 and would take its place.
    for (const bool open : {true, false})
        SendMessageW(m_user.Item(IDC_DISCRETE_COMBO), CB_SHOWDROPDOWN, open, 0);
    EXPECT_EQ(m_user.Text(IDC_DISCRETE_COMBO), L"10");
    EXPECT_EQ(Save(), Texts{L"10"});
}

TEST_F(Entering, ExactEntryWinsOverOneThatDiffersInCase) {
    const ValueList pickList = {Null(), Single(L"ON"), Single(L"on"), Single(L"")};
    // "on" is found at place 2, although "ON" at place 1 matches when case is ignored. "On" has no
    // exact match and takes the first that differs in case only. The empty text is the entry at
    // place 3, not the null at place 0.
    for (const auto& [current, entry] : {std::pair{L"on", 2}, {L"On", 1}, {L"", 3}}) {
        Open({.pickListName = L"list"}, {.pickList = pickList, .current = {Single(current)}});
        EXPECT_EQ(m_user.Selection(IDC_DISCRETE_COMBO), entry) << current;
    }
}

TEST_F(GermanEntering, ChosenNumberCanBeEditedInTheUsersForm) {
    Open({.type = tzRVNumber, .pickListName = L"list"}, {.pickList = {Single(L"1234.5")}});
    m_user.Choose(IDC_DISCRETE_COMBO, 0);
    EXPECT_EQ(m_user.Text(IDC_DISCRETE_COMBO), L"1.234,500");

    const HWND edit = EditOfCombo(m_user.Item(IDC_DISCRETE_COMBO));
    // The key lands behind the last decimal and makes 1.234,5001, which has to be read by German
    // rules and saved as 1234.5001.
    PressKey(edit, VK_END);
    TypeText(edit, L"1");
    EXPECT_EQ(Save(), Texts{L"1234.5001"});
}

// A number comes to a masked field in the user's form, whose decimals are not the mask's. However it comes,
// the field shows its digits, and an edit of one of them is saved.
TEST_F(Entering, NumberUnderAMaskShowsItsDigits) {
    const ParameterInfo masked = {.type = tzRVNumber, .editMask = L"999.99"};
    const ParameterInfo listed = {.type = tzRVNumber, .editMask = L"999.99", .pickListName = L"list"};
    const ParameterInfo ranged = {
        .type = tzRVNumber, .discrete = false, .ranges = true, .editMask = L"999.99"};
    const ParameterInfo amount = {.type = tzRVCurrency, .editMask = L"$999.99"};
    // Each case gives the parameter, its values, the field, the text shown in it and the text
    // saved after the edit. They bring the number in as a current value, a default, a list entry
    // and either end of a range. For 12.5 the mask wants three digits before the point and two
    // behind, so the field shows 012.50.
    const std::tuple<ParameterInfo, ParameterValues, int, const wchar_t*, const wchar_t*> cases[] = {
        {masked, {.current = {Single(L"12.5")}}, IDC_DISCRETE_EDIT, L"012.50", L"12.57"},
        {masked, {.defaults = {Single(L"12.5")}}, IDC_DISCRETE_COMBO, L"012.50", L"12.57"},
        {listed, {.pickList = {Single(L"1"), Single(L"12.5")}}, IDC_DISCRETE_COMBO, L"012.50", L"12.57"},
        {ranged, {.current = {Range(L"1.25", L"12.5")}}, IDC_RANGE_FROM_EDIT, L"001.25", L"[1.27 .. 12.5]"},
        {ranged, {.current = {Range(L"1.25", L"12.5")}}, IDC_RANGE_TO_EDIT, L"012.50", L"[1.25 .. 12.57]"},
        {amount, {.current = {Single(L"12.5")}}, IDC_DISCRETE_EDIT, L"$012.50", L"12.57"},
    };
    for (const auto& [info, values, field, shown, saved] : cases) {
        SCOPED_TRACE(testing::Message() << field << ": " << shown);
        Open(info, values);
        // Only the case with a pick list has to choose, and its second entry is 12.5. The other
        // cases find their number in the field on opening.
        if (!info.pickListName.empty())
            m_user.Choose(field, 1);
        EXPECT_EQ(m_user.Text(field), shown);

        const HWND edit = field == IDC_DISCRETE_COMBO ? EditOfCombo(m_user.Item(field)) : m_user.Item(field);
        // From the end one step back, the caret stands before the last digit, which the 7
        // replaces: 012.50 becomes 012.57 and is saved as 12.57.
        PressKey(edit, VK_END);
        PressKey(edit, VK_LEFT);
        TypeText(edit, L"7");
        EXPECT_EQ(Save(), Texts{saved});
    }
}

// The prompt characters of the positions left empty are no part of what is saved, and count for nothing.
TEST_F(Entering, MaskedTextIsMeasuredAsItIsSaved) {
    for (const auto& [pickList, field] : {std::pair{L"", IDC_DISCRETE_EDIT}, {L"list", IDC_DISCRETE_COMBO}}) {
        SCOPED_TRACE(field);
        const ParameterInfo info = {
            .editMask = L"CCCCCCCCCC", .limits = Limits{3.0, 10.0}, .pickListName = pickList};
        Open(info);
        // For a text the limits are lengths. The mask has ten positions, so counting the nine
        // empty ones as well would give 10 and let this single letter pass.
        m_user.Enter(field, L"a");
        EXPECT_EQ(SaveInVain(), Texts{L"The minimum length for this field is 3."});
        m_user.Enter(field, L"abc");
        EXPECT_EQ(Save(), Texts{L"abc"});

        VARIANT_BOOL valid;
        SetParameter(info, {.current = {Single(L"a")}});
        // The host's own question has to get the same answer. A value that is too short is no
        // failure of the call: it returns S_OK and says so in its result.
        EXPECT_EQ(m_control->ValidateParameter(&valid), S_OK);
        EXPECT_EQ(valid, VARIANT_FALSE);
    }
}

// Windows calls "ª" a letter and the run-time does not; no class of the run-time holds a combining accent.
TEST_F(Entering, WhatAPositionTakesCanBeSaved) {
    Open({.editMask = L"LL?"});
    m_user.Enter(IDC_DISCRETE_EDIT, L"ªµº");
    EXPECT_EQ(Save(), Texts{L"ªµº"});

    Open({.editMask = L"&&C", .pickListName = L"list"});
    // U+0301 is the combining accent, and U+0378 has no character assigned to it. What the field
    // takes when it is typed must not be refused when it is saved.
    m_user.Enter(IDC_DISCRETE_COMBO, L"e\x0301\x0378");
    EXPECT_EQ(Save(), Texts{L"e\x0301\x0378"});

    Open({.editMask = L"&&C"}, {.current = {Single(L"e\x0301")}});
    EXPECT_EQ(Save(), Texts{L"e\x0301"});

    // The check goes by the mask of the parameter that is open, "&&C", whose three positions this
    // text fills.
    VARIANT_BOOL valid = VARIANT_FALSE;
    EXPECT_EQ(m_control->ValidateValue(comkit::Bstr(L"ºe\x0301").Get(), nullptr, nullptr, &valid), S_OK);
    EXPECT_EQ(valid, VARIANT_TRUE);
}

// The user puts no control character into a masked value. The host's own value keeps its white space, and
// is refused for another control.
TEST_F(Entering, ControlCharactersAreNoPartOfAMaskedValue) {
    Open({.editMask = L"CCC", .pickListName = L"list"});
    // The text is in two pieces because b is a hexadecimal digit and would otherwise be read as
    // part of the escape.
    m_user.Paste(IDC_DISCRETE_COMBO,
                 L"a\x85"
                 L"b");
    // The pasted control character has become a blank.
    EXPECT_EQ(Save(), Texts{L"a b"});

    // Tab, carriage return and line feed are the white space that may stay; the other two control
    // characters are refused.
    const std::pair<const wchar_t*, bool> cases[] = {
        {L"a\tb", true}, {L"a\r\n", true}, {L"a\x01", false}, {L"a\x7F", false}};
    for (const auto& [given, passes] : cases) {
        Open({.editMask = L"&CC"}, {.current = {Single(given)}});
        // In all the cases the second character is the control, and its position shows as empty,
        // even where the value is saved unchanged.
        EXPECT_EQ(m_user.Text(IDC_DISCRETE_EDIT).at(1), L'_');
        if (passes)
            EXPECT_EQ(Save(), Texts{given});
        else
            EXPECT_EQ(SaveInVain(), Texts{L"You must enter a value for this field."});

        // The result starts as the opposite of what is expected, so a call that left it alone
        // would be noticed.
        VARIANT_BOOL valid = passes ? VARIANT_FALSE : VARIANT_TRUE;
        EXPECT_EQ(m_control->ValidateValue(comkit::Bstr(given).Get(), nullptr, nullptr, &valid), S_OK);
        EXPECT_EQ(valid, passes ? VARIANT_TRUE : VARIANT_FALSE);
    }
}

// Typed, or given by the host, a letter that has no form in the other case can be saved.
TEST_F(GermanEntering, SharpSIsUpperCaseToo) {
    Open({.editMask = L">CCCCCC"});
    // The sharp s stays as it is: it neither becomes SS, which would need a seventh position, nor
    // is it refused as a small letter.
    m_user.Enter(IDC_DISCRETE_EDIT, L"straße");
    EXPECT_EQ(Save(), Texts{L"STRAßE"});

    Open({.editMask = L">CCCCCC", .pickListName = L"list"}, {.current = {Single(L"MAßE")}});
    EXPECT_EQ(Save(), Texts{L"MAßE"});
}

TEST_F(JapaneseEntering, KanaAndIdeographsAreLowerCaseToo) {
    // The mask asks for small letters, and characters without case have to count as such.
    Open({.editMask = L"<CCC", .pickListName = L"list"});
    m_user.Enter(IDC_DISCRETE_COMBO, L"日本語");
    EXPECT_EQ(Save(), Texts{L"日本語"});

    Open({.editMask = L"<CCC"}, {.current = {Single(L"かな")}});
    EXPECT_EQ(Save(), Texts{L"かな"});
}

TEST_F(Entering, RangeMustBeInOrder) {
    // Each type has its own order. As text, 9 would come after 10, and 1 October before 30
    // September. Strings go by character code, in which B comes before a. Equal ends are legal,
    // and Booleans have no order. In the last case the day decides before the hour does.
    const struct {
        TzReportVariableValueType type;
        const wchar_t* from;
        const wchar_t* to;
        bool isLegal;
    } cases[] = {
        {tzRVNumber, L"9", L"10", true},
        {tzRVNumber, L"3", L"3", true},
        {tzRVCurrency, L"5", L"3", false},
        {tzRVString, L"B", L"a", true},
        {tzRVString, L"b", L"a", false},
        {tzRVBoolean, L"True", L"False", true},
        {tzRVTime, L"Time( 10, 0, 1 )", L"Time( 10, 0, 0 )", false},
        {tzRVDate, L"Date( 2007, 10, 1 )", L"Date( 2007, 9, 30 )", false},
        {tzRVDateTime, L"DateTime( 2007, 3, 8, 23, 0, 0 )", L"DateTime( 2007, 3, 9, 1, 0, 0 )", true},
    };
    for (const auto& [type, from, to, isLegal] : cases) {
        // The range comes from the host and is not touched, but it is still judged on saving.
        Open({.type = type, .discrete = false, .ranges = true}, {.current = {Range(from, to)}});
        EXPECT_EQ(isLegal ? Save() : SaveInVain(), isLegal ? Describe({Range(from, to)}) : Texts{kOutOfOrder})
            << from;
    }
}

TEST_F(Entering, OneEndOfARangeCanBeLeftOpen) {
    Open({.type = tzRVNumber, .discrete = false, .ranges = true});
    // An end left empty is not an open end: only the box for no limit opens it.
    m_user.Enter(IDC_RANGE_TO_EDIT, L"5");
    EXPECT_EQ(SaveInVain(), Texts{L"You must enter a value for this field."});
    m_user.Enter(IDC_RANGE_FROM_EDIT, L"9");
    EXPECT_EQ(SaveInVain(), Texts{kOutOfOrder});

    m_user.Click(IDC_RANGE_FROM_NO_LIMIT);
    // An open end takes no value and cannot be included. The other end's box is disabled too, so
    // that the user cannot open both.
    for (const int id : {IDC_RANGE_FROM_EDIT, IDC_RANGE_FROM_INCLUDE, IDC_RANGE_TO_NO_LIMIT})
        EXPECT_FALSE(m_user.IsEnabled(id)) << id;
    // The 9 is still in the disabled field but counts for nothing, so the order is no longer
    // wrong.
    EXPECT_EQ(Save(), Texts{L"(* .. 5]"});

    Reopen();
    m_user.Click(IDC_RANGE_FROM_NO_LIMIT);
    m_user.Enter(IDC_RANGE_FROM_EDIT, L"2");
    // This click excludes the upper bound. The lower one was saved as not included while it was
    // open, and stays so when it gets its value: hence round brackets at both ends.
    m_user.Click(IDC_RANGE_TO_INCLUDE);
    EXPECT_EQ(Save(), Texts{L"(2 .. 5)"});
}

TEST_F(Entering, RangeThatArrivesOpenAtBothEndsCanBeClosed) {
    Open({.discrete = false, .ranges = true}, {.current = {Range(L"", L"")}});
    // With both ends open, each box could hold the other one disabled, and the user would be
    // stuck. The box has to be usable here.
    m_user.Click(IDC_RANGE_TO_NO_LIMIT);
    m_user.Enter(IDC_RANGE_TO_EDIT, L"m");
    EXPECT_EQ(Save(), Texts{L"(* .. m)"});
}

TEST_F(Entering, SingleDefaultBecomesBothEndsOfARange) {
    Open({.type = tzRVNumber, .discrete = false, .ranges = true},
         {.defaults = {Single(L"1"), Single(L"2", L"two")}});
    // The first default fills both ends, which makes a range of one value.
    EXPECT_EQ(Save(), Texts{L"[1 .. 1]"});
    m_user.Choose(IDC_RANGE_TO_COMBO, 1);
    EXPECT_EQ(Save(), Texts{L"[1 .. 2]"});
    // The bound keeps the description of the chosen entry, not just its value. The cast holds
    // because the only value saved is a range.
    EXPECT_EQ(static_cast<RangeValue*>(m_parameter->current->items.at(0).Get())->upper.value->description,
              L"two");
}

// Both bounds are fetched before either is written.
TEST_F(Entering, RangeFetchesBothBoundsBeforeWritingEither) {
    // Gives the calls that fetch a bound or write something, from the first new range after the
    // start up to the named call, which is left out. Without a new range the list is empty.
    const auto madeUntil = [&](size_t start, const char* end) {
        const std::vector<std::string>& calls = m_watch.Calls();
        const auto first = std::find(calls.begin() + start, calls.end(), "CreateRangeValue");
        std::vector<std::string> made(first, std::find(first, calls.end(), end));
        std::erase_if(made, [](const std::string& call) {
            return !call.starts_with("put_") && call != "get_FromValue" && call != "get_ToValue";
        });
        return made;
    };

    Open({.discrete = false, .ranges = true}, {.defaults = {Single(L"a")}});
    // A range made from a default gets its flags first, and then the value and description of each
    // bound.
    EXPECT_EQ(madeUntil(0, "get_HasNoLowerBound"),
              (std::vector<std::string>{
                  "get_FromValue", "get_ToValue", "put_HasNoUpperBound", "put_HasNoLowerBound",
                  "put_IncludesUpperBound", "put_IncludesLowerBound", "put_Value", "put_Description",
                  "put_ShowDescriptionOnly", "put_Value", "put_Description", "put_ShowDescriptionOnly"}));

    Open({.discrete = false, .ranges = true});
    m_user.Enter(IDC_RANGE_FROM_EDIT, L"b");
    m_user.Enter(IDC_RANGE_TO_EDIT, L"c");
    // Marks the calls made so far, so that only those of the save are looked at.
    const size_t typed = m_watch.Calls().size();
    EXPECT_EQ(Save(), Texts{L"[b .. c]"});
    // A range that was typed is written the other way round: both values first, then the flags.
    EXPECT_EQ(madeUntil(typed, "get_HasNoUpperBound"),
              (std::vector<std::string>{"get_FromValue", "get_ToValue", "put_Value", "put_Value",
                                        "put_IncludesLowerBound", "put_HasNoLowerBound",
                                        "put_IncludesUpperBound", "put_HasNoUpperBound"}));
}

TEST_F(Entering, NullBoxOverridesTheFields) {
    Open({.type = tzRVNumber, .ranges = true, .nullable = true});
    // This text would be refused as a number, so the save below succeeds only if the field is not
    // read at all.
    m_user.Enter(IDC_DISCRETE_EDIT, L"no number");
    m_user.Click(IDC_SET_TO_NULL);
    EXPECT_EQ(Save(), Texts{L"NULL"});

    Reopen();
    // The fields are disabled while the box is ticked, so the focus goes to the box.
    EXPECT_EQ(GetFocus(), m_user.Item(IDC_SET_TO_NULL));
    for (const int id : {IDC_DISCRETE_EDIT, IDC_RANGE_FROM_EDIT, IDC_RANGE_TO_INCLUDE, IDC_RANGE_TO_NO_LIMIT})
        EXPECT_FALSE(m_user.IsEnabled(id)) << id;

    // Taking the tick away has to bring all the fields back, and the discrete value is then saved
    // together with the range.
    m_user.Click(IDC_SET_TO_NULL);
    m_user.Enter(IDC_DISCRETE_EDIT, L"1");
    m_user.Enter(IDC_RANGE_FROM_EDIT, L"2");
    m_user.Enter(IDC_RANGE_TO_EDIT, L"3");
    EXPECT_EQ(Save(), (Texts{L"1", L"[2 .. 3]"}));
}

TEST_F(Entering, PickingFromDefaultsLeavesTheNullBoxAlone) {
    Open({.type = tzRVDate, .nullable = true},
         {.defaults = {Single(L"Date( 2007, 3, 9 )")}, .current = {Null()}});
    // The current value is null, so the box starts ticked and this click clears it. The change
    // from picker to list must not tick it again, or null would be saved in place of the date.
    m_user.Click(IDC_SET_TO_NULL);
    m_user.Click(IDC_PICK_FROM_DEFAULTS);
    m_user.Choose(IDC_DISCRETE_COMBO, 0);
    EXPECT_EQ(Save(), Texts{L"Date( 2007, 3, 9 )"});
}

TEST_F(Entering, NextParameterInheritsNoBoxes) {
    const ParameterInfo info = {.discrete = false, .ranges = true, .nullable = true};
    Open(info);
    m_user.Click(IDC_RANGE_TO_NO_LIMIT);
    m_user.Click(IDC_SET_TO_NULL);

    // The same panel goes on with a new parameter. Were either tick left over, the save would give
    // null or a range without an upper end.
    SetParameter(info);
    m_user.Enter(IDC_RANGE_FROM_EDIT, L"a");
    m_user.Enter(IDC_RANGE_TO_EDIT, L"z");
    EXPECT_EQ(Save(), Texts{L"[a .. z]"});
}

TEST_F(Entering, TimeIsHeldToItsLimits) {
    // Without a value of its own the picker starts at the lower limit, so saving at once is
    // allowed. The upper limit is allowed too, and one second more is not.
    Open({.type = tzRVTime, .limits = Limits{L"Time( 8, 30, 0 )", L"Time( 17, 0, 0 )"}});
    EXPECT_EQ(Save(), Texts{L"Time( 8, 30, 0 )"});
    m_user.PickTime(IDC_DISCRETE_TIME, 17, 0, 0);
    EXPECT_EQ(Save(), Texts{L"Time( 17, 0, 0 )"});
    m_user.PickTime(IDC_DISCRETE_TIME, 17, 0, 1);
    EXPECT_EQ(SaveInVain(),
              Texts{L"Please choose a time between 8:30:00 AM and 5:00:00 PM (format: h:mm:ss tt)."});
}

TEST_F(Entering, DateAndTimeAreHeldToTheirLimitsTogether) {
    const Limits limits = {L"DateTime( 2007, 5, 1, 12, 0, 0 )", L"DateTime( 2007, 5, 3, 9, 0, 0 )"};
    Open({.type = tzRVDateTime, .multiple = true, .limits = limits});
    // Day and hour are judged as one moment. Midnight of 2 May is allowed, though its hour is
    // earlier than the noon of the lower limit, while 10:00 on 3 May is an hour too late.
    for (const auto& [day, hour, isWithin] :
         {std::tuple{1, 11, false}, {2, 0, true}, {3, 9, true}, {3, 10, false}}) {
        m_user.PickDate(IDC_DISCRETE_DATE, 2007, 5, day);
        m_user.PickTime(IDC_DISCRETE_TIME, hour, 0, 0);
        // Each moment is added to the list of values. One outside the limits brings up a message
        // and is not added, which leaves two to be saved.
        m_user.Click(IDC_DISCRETE_SELECT);
        EXPECT_EQ(m_boxes.TakeTexts().empty(), isWithin) << day << ' ' << hour;
    }
    EXPECT_EQ(Save(), (Texts{L"DateTime( 2007, 5, 2, 0, 0, 0 )", L"DateTime( 2007, 5, 3, 9, 0, 0 )"}));

    // A value beyond the last day is refused rather than moved to another, unless its end is open.
    Open({.type = tzRVDateTime, .discrete = false, .ranges = true, .limits = limits},
         {.current = {Range(L"DateTime( 2007, 5, 2, 0, 0, 0 )", L"DateTime( 2008, 1, 1, 13, 0, 0 )")}});
    EXPECT_TRUE(
        SaveInVain().at(0).starts_with(L"Please choose a date and time between 5/1/2007 12:00:00 PM and"));
    m_user.Click(IDC_RANGE_TO_NO_LIMIT);
    EXPECT_EQ(Save(), Texts{L"[DateTime( 2007, 5, 2, 0, 0, 0 ) .. *)"});
}

TEST_F(Entering, DatePickerOffersExactlyTheDaysOfItsLimits) {
    // From noon on 1 January 2007 to the first moment of 31 December.
    Open({.type = tzRVDate, .limits = Limits{39083.5, 39447.0}});
    m_user.PickDate(IDC_DISCRETE_DATE, 2007, 12, 31);
    // The picker does not go beyond its last day, so this leaves 31 December in place.
    m_user.PickDate(IDC_DISCRETE_DATE, 2008, 1, 1);
    EXPECT_EQ(Save(), Texts{L"Date( 2007, 12, 31 )"});

    // A current value outside them is refused rather than moved to the first day.
    Open(m_parameter->info, {.current = {Single(L"Date( 2008, 1, 1 )")}});
    // The lower limit is noon, but the whole of its day is offered.
    EXPECT_EQ(SaveInVain(),
              Texts{L"Please choose a date between 1/1/2007 and 12/31/2007 (format: M/d/yyyy)."});
}

TEST_F(Entering, HostThatRefusesAValueGetsNone) {
    // The flag says whether null is to be saved, which uses other members of the host than a typed
    // value does.
    const std::pair<const char*, bool> cases[] = {
        {"get_CurrentValues", false}, {"get_Value", false},           {"CreateSingleValue", false},
        {"CreateRangeValue", false},  {"put_Value", false},           {"put_IsNull", false},
        {"get_ToValue", false},       {"put_HasNoUpperBound", false}, {"Clear", false},
        {"CreateSingleValue", true},  {"put_IsNull", true},           {"Clear", true},
    };
    for (const auto& [member, isNull] : cases) {
        Open({.ranges = true, .nullable = true}, {.current = {Single(L"old"), Range(L"a", L"b")}});
        if (isNull)
            m_user.Click(IDC_SET_TO_NULL);
        m_watch.FailMember(member);
        // The save is refused without a message, as there is nothing that the user could correct.
        EXPECT_EQ(SaveInVain(), Texts{}) << member << (isNull ? " of NULL" : "");
        m_watch.StopFailing();
    }

    // Nor is the user told that the value it cannot read again is of the wrong form.
    Open({.type = tzRVDate}, {.current = {Single(L"Date( 2007, 3, 9 )")}});
    m_watch.FailMember("get_Value");
    EXPECT_EQ(SaveInVain(), Texts{});
    m_watch.StopFailing();

    Open({.ranges = true}, {.current = {Single(L"old")}});
    m_user.Click(IDC_RANGE_TO_NO_LIMIT);
    // The second value is refused when the first has already been added.
    m_watch.FailMember("Add", 2);
    SaveInVain();

    m_watch.FailMember("put_Value", 3);
    EXPECT_EQ(Save(), (Texts{L"old", L"[ .. *)"}));
    m_watch.FailMember("put_Description");
    EXPECT_EQ(Save(), (Texts{L"old", L"[ .. *)"}));
    EXPECT_TRUE(m_watch.HasFailed());
}

// Wherever the DLL finds no memory, a save either keeps what was typed or is refused and changes nothing. A
// field whose text cannot be read is never saved as empty.
TEST_F(Entering, TextThatCannotBeReadIsNeverSavedAsEmpty) {
    // Once an exception has been thrown, the DLL's run-time has its data for this thread, and need
    // not make them when memory is short.
    m_dll.ThrowOnce();
    const struct {
        ParameterInfo info;
        std::vector<std::pair<int, const wchar_t*>> typed;
        Texts saved;
    } cases[] = {
        {{}, {{IDC_DISCRETE_EDIT, L"abc"}}, {L"abc"}},
        {{.editMask = L"(999) 999-9999"}, {{IDC_DISCRETE_EDIT, L"5551234"}}, {L"(555) 123-4"}},
        {{.pickListName = L"list"}, {{IDC_DISCRETE_COMBO, L"12.5"}}, {L"12.5"}},
        {{.discrete = false, .ranges = true},
         {{IDC_RANGE_FROM_EDIT, L"a"}, {IDC_RANGE_TO_EDIT, L"b"}},
         {L"[a .. b]"}},
    };
    for (const auto& [info, typed, saved] : cases) {
        for (const Shortage shortage : {Shortage::Lasting, Shortage::Passing}) {
            SCOPED_TRACE(testing::Message()
                         << saved.at(0) << (shortage == Shortage::Passing ? ", passing" : ""));
            Open(info, {.pickList = {Single(L"1")}, .current = {Single(L"old")}});
            for (const auto& [id, text] : typed)
                m_user.Enter(id, text);
            Texts before;
            HRESULT result = S_OK;
            WhereverMemoryRunsOut(
                [&] {
                    // Read again in every round, because a save that succeeds changes the values
                    // from which the next round starts.
                    before = Current();
                    result = m_control->SaveChanges();
                },
                [&] {
                    // Nothing between the two is allowed: a success has to have saved the whole
                    // text, and a failure has to have left the old values.
                    EXPECT_EQ(Current(), SUCCEEDED(result) ? saved : before) << std::hex << result;
                    m_boxes.Take();
                },
                m_dll.Handle(), shortage);
            // The last round has to have ended in a save that worked, or the test would have seen
            // nothing but refusals.
            EXPECT_EQ(result, S_OK);
        }
    }
}

// A refresh that finds no memory half-way is reported to the host, and leaves fields that stand for no value:
// until a refresh succeeds, a save is refused rather than write them.
TEST_F(Entering, PanelThatCouldNotShowItsParameterSavesNothing) {
    m_dll.ThrowOnce();
    for (const Shortage shortage : {Shortage::Lasting, Shortage::Passing}) {
        Open({.ranges = true, .pickListName = L"list"},
             {.pickList = {Single(L"a")}, .current = {Single(L"old"), Range(L"b", L"c")}});
        const Texts given = Current();
        HRESULT shown = S_OK;
        // Setting the same parameter again makes the open panel fill its fields anew.
        WhereverMemoryRunsOut([&] { shown = m_control->put_ReportParameter(m_parameter.Get()); },
                              [&] {
                                  m_boxes.Take();
                                  // The answer given to the host decides what a save may do: after
                                  // a success it returns the values as they were, after a failure
                                  // it is refused without a message.
                                  if (SUCCEEDED(shown))
                                      EXPECT_EQ(Save(), given);
                                  else
                                      EXPECT_EQ(SaveInVain(), Texts{});
                              },
                              m_dll.Handle(), shortage);
    }
}

TEST_F(Entering, SavingNeedsAParameterAndAWindow) {
    // First comes a panel without a parameter, and then, after Close, a parameter without a panel.
    Reopen();
    EXPECT_EQ(m_control->SaveChanges(), E_FAIL);
    Close();
    SetParameter({}, {.current = {Single(L"kept")}});
    SaveInVain();
}

// The order of a range is judged by what the host tells of its bounds. A bound that it will not tell again
// is neither an empty text nor a fault of the user's: the save is refused without a message.
TEST_F(Entering, RangeWhoseBoundCannotBeReadIsNotJudged) {
    // The two reads of a value belong to the two bounds; the third case fails the question whether
    // there is a lower bound at all.
    for (const auto& [member, nth] :
         {std::pair{"get_Value", 1}, {"get_Value", 2}, {"get_HasNoLowerBound", 1}}) {
        SCOPED_TRACE(testing::Message() << member << " " << nth);
        Open({.discrete = false, .ranges = true}, {.current = {Range(L"a", L"b")}});
        // From d to c is out of order and would bring up that message if the bounds could be read.
        m_user.Enter(IDC_RANGE_FROM_EDIT, L"d");
        m_user.Enter(IDC_RANGE_TO_EDIT, L"c");
        m_watch.FailMember(member, nth);
        EXPECT_EQ(SaveInVain(), Texts{});
        // Shows that the failing member was really called, as the save could have been refused for
        // another reason.
        EXPECT_TRUE(m_watch.HasFailed());
        m_watch.StopFailing();
    }
}

}  // namespace
