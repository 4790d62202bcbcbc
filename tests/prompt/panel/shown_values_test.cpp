// A value that the panel shows and the user leaves alone goes back to the host as it came, in every language.

#include <windows.h>

#include <commctrl.h>

#include <map>

#include "comkit/automation.h"
#include "support/prompt/panel_fixture.h"

using namespace host;

namespace {

constexpr wchar_t kDate[] = L"Date values must be of the form Date( year, month, day ).";
constexpr wchar_t kTime[] = L"Time values must be of the form Time( hour, minute, second ).";
constexpr wchar_t kDateTime[] =
    L"DateTime values must be of the form DateTime( year, month, day, hour, minute, second ).";

// Changes the range that it is given and returns the same object, so that a table row stays one
// expression. Both ends must hold a value object, even an open one: a case below describes a range
// whose upper text is empty.
ComPtr<RangeValue> Described(ComPtr<RangeValue> range, const wchar_t* from, const wchar_t* to) {
    range->lower.value->description = from;
    range->upper.value->description = to;
    return range;
}

// The tests open the panel with given values, touch some fields or none, save, and compare what
// the host holds then. Save() lists the values alone. Whole() adds the description, and a "!" if
// the value was made with true as its third argument, as in "date(2007,3,9) / D !", so a lost
// description shows up only there.
class ShownValues : public PanelFixture {
protected:
    // Saves each case without touching a field and expects the same spelling and description. The
    // shown text is often not enough to rebuild the value: 3.14159 is shown with three decimals,
    // and the range from 0.00011 to 0.00012 would read 0.000 at both ends.
    void ExpectEveryTypeReadsBack() {
        const std::pair<ParameterInfo, ValueList> cases[] = {
            {{.type = tzRVNumber}, {Single(L"3.14159", L"pi")}},
            {{.type = tzRVNumber}, {Single(L"-1234.5678901")}},
            {{.type = tzRVNumber}, {Single(L"1e3")}},
            {{.type = tzRVCurrency}, {Single(L"1234.5")}},
            {{.type = tzRVCurrency, .pickListName = L"list"}, {Single(L"1234.5", L"some")}},
            {{.type = tzRVNumber, .pickListName = L"list"}, {Single(L"1234.50")}},
            {{.type = tzRVBoolean}, {Single(L"True", L"yes")}},
            {{.type = tzRVBoolean, .discrete = false, .ranges = true},
             {Described(Range(L"False", L"True"), L"no", L"yes")}},
            {{.type = tzRVString, .pickListName = L"list"}, {Single(L"oN")}},
            {{.type = tzRVString, .pickListName = L"list"}, {Single(L"on", L"lower")}},
            {{.editMask = L">LL-0000"}, {Single(L"KX-2048")}},
            {{.type = tzRVDate}, {Single(L"Date( 2007, 3, 9 )", L"a Friday")}},
            {{.type = tzRVDate}, {Single(L"Date( 2007, 03, 09 )", L"Friday")}},
            {{.type = tzRVTime}, {Single(L"TIME ( 1, 2, 3 )")}},
            {{.type = tzRVTime}, {Single(L"Time( 23, 59, 59 )")}},
            {{.type = tzRVTime, .discrete = false, .ranges = true},
             {Described(Range(L"Time( 8, 0, 0 )", L"Time( 9, 30, 0 )"), L"x", L"y")}},
            {{.type = tzRVDateTime, .limits = Limits{L"DateTime( 2007, 1, 1, 0, 0, 0 )", 50000.0}},
             {Single(L"DateTime( 2007, 3, 9, 14, 5, 7 )", L"D", true)}},
            {{.type = tzRVNumber, .multiple = true}, {Single(L"1.5", L"a"), Range(L"2", L"3")}},
            {{.type = tzRVNumber, .discrete = false, .ranges = true},
             {Described(Range(L"0.00011", L"0.00012"), L"x", L"y")}},
            {{.type = tzRVString, .discrete = false, .ranges = true, .pickListName = L"list"},
             {Described(Range(L"On", L"on"), L"x", L"y")}},
        };
        // Taking the first entry that matches would change what goes back: "oN" and "on" would
        // both become "ON" if case were ignored, and the number 1234.50 would become 1234.5.
        const ValueList pickList = {Single(L"ON"), Single(L"on"), Single(L"1234.5"), Single(L"True")};
        for (const auto& [info, values] : cases) {
            Open(info, {.pickList = pickList, .current = values});
            // Taken as text before Save(), because the panel can hand the same objects back: read
            // only afterwards, a value that was changed in place would equal itself.
            const Texts before = Whole(values);
            Save();
            EXPECT_EQ(Whole(m_parameter->current->items), before);
        }
    }
};

using GermanShownValues = ShownValues;
using JapaneseShownValues = ShownValues;

TEST_F(ShownValues, ReadBackAsTheyCame) {
    ExpectEveryTypeReadsBack();
}

// The alias is the same class under another name. GoogleTest names a suite by the word given to
// TEST_F, so the same body runs as a separate suite for each alias.
TEST_F(GermanShownValues, ReadBackAsTheyCame) {
    ExpectEveryTypeReadsBack();
}

TEST_F(JapaneseShownValues, ReadBackAsTheyCame) {
    ExpectEveryTypeReadsBack();
}

TEST_F(ShownValues, FieldsShowTheValueInTheUsersForm) {
    // Text that is no amount, such as 12abc, leaves the field empty. A number without a pick list
    // shows its own digits though it is described as half, while the pick list entry shows Germany
    // instead of DE.
    const std::tuple<ParameterInfo, ComPtr<ISReportParameterValue>, int, const wchar_t*> cases[] = {
        {{.type = tzRVCurrency}, Single(L"1234.5"), IDC_DISCRETE_EDIT, L"$1,234.50"},
        {{.type = tzRVCurrency}, Single(L"12abc"), IDC_DISCRETE_EDIT, L""},
        {{.type = tzRVNumber}, Single(L"-0.5", L"half", true), IDC_DISCRETE_EDIT, L"-0.500"},
        {{.pickListName = L"list"}, Single(L"DE", L"Germany", true), IDC_DISCRETE_COMBO, L"Germany"},
        {{.type = tzRVBoolean}, Single(L"true"), IDC_DISCRETE_COMBO, L"true"},
        {{.type = tzRVNumber, .discrete = false, .ranges = true},
         Range(L"", L"5"),
         IDC_RANGE_TO_EDIT,
         L"5.000"},
    };
    for (const auto& [info, value, id, shown] : cases) {
        Open(info, {.current = {value}});
        EXPECT_EQ(m_user.Text(id), shown);
    }
    // These lines look at the last case, which is still open, so the range up to 5 must stay last
    // in the table. Its lower end has no limit, which disables the lower edit field.
    EXPECT_TRUE(m_user.IsChecked(IDC_RANGE_FROM_NO_LIMIT));
    EXPECT_FALSE(m_user.IsEnabled(IDC_RANGE_FROM_EDIT));
    EXPECT_TRUE(m_user.IsChecked(IDC_RANGE_TO_INCLUDE));
}

TEST_F(ShownValues, ValueThatDiffersFromItsEntryInCaseIsChecked) {
    Open({.editMask = L">LL", .pickListName = L"list"},
         {.pickList = {Single(L"ON")}, .current = {Single(L"oN")}});
    // The entry is found without regard to case, but it does not replace the value: at Save() the
    // given "oN" is held against the mask as it stands, and its small "o" fails. Typed anew as
    // "on", it is saved as "ON".
    EXPECT_EQ(m_user.Selection(IDC_DISCRETE_COMBO), 0);
    EXPECT_EQ(SaveInVain(), Texts{L"This character should be upper case."});
    m_user.Enter(IDC_DISCRETE_COMBO, L"on");
    EXPECT_EQ(Save(), Texts{L"ON"});
}

// The pickers would write the moment otherwise, but they stand for the host's value.
TEST_F(ShownValues, PickersSaveAnotherSpellingAsItCame) {
    const ParameterInfo rangeOnly = {.type = tzRVDate, .discrete = false, .ranges = true};
    const std::pair<ParameterInfo, ParameterValues> cases[] = {
        {{.type = tzRVDate}, {.current = {Single(L"Date( 2007, 03, 09 )", L"Friday")}}},
        {{.type = tzRVDate}, {.current = {Single(L"date(2007,3,9)", L"D", true)}}},
        {{.type = tzRVDate}, {.current = {Single(L"  DATE ( 2007 , 3 , 9 )  ")}}},
        {{.type = tzRVTime}, {.current = {Single(L"Time( 08, 05, 00 )", L"D")}}},
        {{.type = tzRVTime}, {.current = {Single(L"TIME ( 1, 2, 3 )")}}},
        {{.type = tzRVDateTime}, {.current = {Single(L" datetime( 2007, 3, 9, 8, 0, 0 )", L"D")}}},
        {rangeOnly, {.current = {Described(Range(L"Date( 2007, 03, 09 )", L"date(2008,1,1)"), L"x", L"y")}}},
        {{.type = tzRVDate}, {.defaults = {Single(L"Date( 2007, 03, 09 )", L"Friday")}}},
        {{.type = tzRVTime, .discrete = false, .ranges = true},
         {.defaults = {Single(L"TIME ( 1, 2, 3 )", L"D")}}},
    };
    // These are matched to the cases by index alone, so a new case needs its row at the same place
    // in both tables. In the last row a single default fills both ends of the range, which is why
    // its text and description come twice.
    const Texts expected[] = {
        {L"Date( 2007, 03, 09 ) / Friday"},
        {L"date(2007,3,9) / D !"},
        {L"  DATE ( 2007 , 3 , 9 )   / "},
        {L"Time( 08, 05, 00 ) / D"},
        {L"TIME ( 1, 2, 3 ) / "},
        {L" datetime( 2007, 3, 9, 8, 0, 0 ) / D"},
        {L"[Date( 2007, 03, 09 ) .. date(2008,1,1)] Date( 2007, 03, 09 ) / x date(2008,1,1) / y"},
        {L"Date( 2007, 03, 09 ) / Friday"},
        {L"[TIME ( 1, 2, 3 ) .. TIME ( 1, 2, 3 )] TIME ( 1, 2, 3 ) / D TIME ( 1, 2, 3 ) / D"},
    };
    Open({.type = tzRVDate});
    for (size_t index = 0; index < std::size(cases); ++index) {
        const auto& [info, values] = cases[index];
        // One panel takes all the cases in turn, so a moment or a given value kept from the
        // parameter before would show up here as a wrong result.
        SetParameter(info, values);
        Save();
        EXPECT_EQ(Whole(m_parameter->current->items), expected[index]) << index;
    }
}

TEST_F(ShownValues, PickerThatWasChangedSavesItsMoment) {
    Open({.type = tzRVDate}, {.current = {Single(L"Date( 2007, 3, 9 )", L"D")}});
    m_user.PickDate(IDC_DISCRETE_DATE, 2007, 3, 10);
    Save();
    EXPECT_EQ(Whole(m_parameter->current->items), Texts{L"Date( 2007, 3, 10 ) / "});
}

// Changed and changed back by the keys, a picker holds what the user picked, though it shows what it showed:
// the moment as the pickers write it, not the host's spelling, description, or a text that they could not
// read.
TEST_F(ShownValues, MomentPickedAgainIsSavedAsPicked) {
    const Limits limits = {L"Date( 2007, 1, 1 )", L"Date( 2008, 1, 1 )"};
    const ParameterInfo limited = {.type = tzRVDate, .limits = limits};
    // A text that cannot be read leaves the picker at the lower limit: Date( 67560, 3, 9 ) and "x"
    // both show January 1, 2007, and stepping away and back saves that day. In the case of the
    // range alone just the lower end is touched, so only that end loses its spelling and its
    // description "x".
    const std::tuple<ParameterInfo, ParameterValues, int, Texts> cases[] = {
        {{.type = tzRVDate},
         {.current = {Single(L"Date( 2007, 03, 09 )", L"Friday")}},
         IDC_DISCRETE_DATE,
         {L"Date( 2007, 3, 9 ) / "}},
        {limited,
         {.current = {Single(L"Date( 67560, 3, 9 )", L"D")}},
         IDC_DISCRETE_DATE,
         {L"Date( 2007, 1, 1 ) / "}},
        {limited, {.defaults = {Single(L"x")}}, IDC_DISCRETE_DATE, {L"Date( 2007, 1, 1 ) / "}},
        {{.type = tzRVTime},
         {.current = {Single(L"Time( 08, 05, 00 )", L"D", true)}},
         IDC_DISCRETE_TIME,
         {L"Time( 8, 5, 0 ) / "}},
        {{.type = tzRVDateTime},
         {.current = {Single(L"datetime(2007,3,9,8,0,0)", L"D")}},
         IDC_DISCRETE_TIME,
         {L"DateTime( 2007, 3, 9, 8, 0, 0 ) / "}},
        {{.type = tzRVDate, .discrete = false, .ranges = true},
         {.current = {Described(Range(L"Date( 2007, 03, 09 )", L"date(2008,1,1)"), L"x", L"y")}},
         IDC_RANGE_FROM_DATE,
         {L"[Date( 2007, 3, 9 ) .. date(2008,1,1)] Date( 2007, 3, 9 ) /  date(2008,1,1) / y"}},
        // Nor does a one-value parameter that takes both kinds leave out a single value that was picked so.
        {{.type = tzRVDate, .discrete = true, .ranges = true, .limits = limits},
         {.current = {Range(L"Date( 2007, 3, 1 )", L"Date( 2007, 3, 31 )")}},
         IDC_DISCRETE_DATE,
         {L"Date( 2007, 1, 1 ) / ",
          L"[Date( 2007, 3, 1 ) .. Date( 2007, 3, 31 )] Date( 2007, 3, 1 ) /  "
          L"Date( 2007, 3, 31 ) / "}},
    };
    Open({.type = tzRVDate});
    for (size_t index = 0; index < std::size(cases); ++index) {
        const auto& [info, values, picker, expected] = cases[index];
        SetParameter(info, values);
        const auto shown = [&] {
            SYSTEMTIME time{};
            EXPECT_EQ(DateTime_GetSystemtime(m_user.Item(picker), &time), GDT_VALID);
            return std::tuple(time.wYear, time.wMonth, time.wDay, time.wHour, time.wMinute, time.wSecond);
        };
        const auto before = shown();
        // The control shows the same moment before and after, so comparing moments cannot tell
        // this from an untouched picker. The result depends on the panel noticing the change
        // itself.
        m_user.StepAndBack(picker);
        EXPECT_EQ(shown(), before);
        Save();
        EXPECT_EQ(Whole(m_parameter->current->items), expected) << index;
    }
}

// Wherever a picker begins, it begins after 1500.
TEST_F(ShownValues, PickersSaveAValueThatTheyCannotShowAsItCame) {
    // A picker shows some other day for these dates of 1500, so the saved value cannot come from
    // the control. Limits that begin in 1400 do not help it either. The last case has a
    // description at its open end as well, and that must come back too.
    const std::pair<ParameterInfo, ValueList> cases[] = {
        {{.type = tzRVDate}, {Single(L"Date( 1500, 6, 1 )", L"D")}},
        {{.type = tzRVDate}, {Single(L"date(1500,6,1)", L"D", true)}},
        {{.type = tzRVDateTime}, {Single(L"DateTime( 1500, 6, 1, 12, 30, 0 )")}},
        {{.type = tzRVDate, .limits = Limits{L"Date( 1400, 1, 1 )", L"Date( 2000, 1, 1 )"}},
         {Single(L"Date( 1500, 6, 1 )")}},
        {{.type = tzRVDate, .discrete = false, .ranges = true},
         {Described(Range(L"Date( 1500, 6, 1 )", L"Date( 2007, 3, 9 )"), L"x", L"y")}},
        {{.type = tzRVTime, .discrete = false, .ranges = true}, {Range(L"", L"Time( 8, 0, 0 )")}},
        {{.type = tzRVDateTime, .discrete = false, .ranges = true},
         {Described(Range(L"DateTime( 2007, 3, 9, 8, 0, 0 )", L""), L"x", L"y")}},
    };
    for (const auto& [info, values] : cases) {
        Open(info, {.current = values});
        const Texts before = Whole(values);
        Save();
        EXPECT_EQ(Whole(m_parameter->current->items), before);
    }

    // Touched, it saves what it shows.
    Open({.type = tzRVDate}, {.current = {Single(L"Date( 1500, 6, 1 )")}});
    m_user.PickDate(IDC_DISCRETE_DATE, 2007, 3, 9);
    EXPECT_EQ(Save(), Texts{L"Date( 2007, 3, 9 )"});

    // So does an end that the user closes, which held no text while it was open.
    Open({.type = tzRVDate,
          .discrete = false,
          .ranges = true,
          .limits = Limits{L"Date( 2007, 1, 1 )", 50000.0}},
         {.current = {Range(L"", L"Date( 2007, 3, 9 )")}});
    // The click takes the no-limit mark off the lower end, which then gets the day that its picker
    // shows, the lower limit. The round bracket says that the end is still not included, since
    // only the no-limit box was clicked.
    m_user.Click(IDC_RANGE_FROM_NO_LIMIT);
    EXPECT_EQ(Save(), Texts{L"(Date( 2007, 1, 1 ) .. Date( 2007, 3, 9 )]"});
}

// Wherever the value would come from, the pickers show some other moment, which must not be saved for it.
TEST_F(ShownValues, ValueThatThePickersCannotReadIsRefusedForItsForm) {
    const ParameterInfo limited = {.type = tzRVDate,
                                   .limits = Limits{L"Date( 2007, 1, 1 )", L"Date( 2008, 1, 1 )"}};
    const ParameterInfo rangeOnly = {.type = tzRVDate, .discrete = false, .ranges = true};
    // Among these are texts of another type, a day that does not exist (February 30) and an hour
    // past 23. The message follows the type of the parameter, not of the text: a DateTime given
    // for a date is refused with the form of a date.
    const std::tuple<ParameterInfo, ParameterValues, const wchar_t*> cases[] = {
        {{.type = tzRVDate}, {.current = {Single(L"Date( 2007, 3 )")}}, kDate},
        {{.type = tzRVDate}, {.current = {Single(L"9.3.2007", L"D", true)}}, kDate},
        {{.type = tzRVDate}, {.current = {Single(L"x")}}, kDate},
        {{.type = tzRVDate}, {.current = {Single(L"DateTime( 2007, 3, 9, 8, 0, 0 )")}}, kDate},
        {{.type = tzRVDate}, {.current = {Single(L"Date( 2007, 2, 30 )")}}, kDate},
        {limited, {.current = {Single(L"x")}}, kDate},
        {{.type = tzRVDateTime}, {.current = {Single(L"Date( 2007, 3, 9 )")}}, kDateTime},
        {{.type = tzRVTime}, {.current = {Single(L"8:30")}}, kTime},
        {{.type = tzRVTime}, {.current = {Single(L"Time( 24, 0, 0 )")}}, kTime},
        {rangeOnly, {.current = {Range(L"Date( 2007, 3, 9 )", L"x")}}, kDate},
        {rangeOnly, {.defaults = {Single(L"x")}}, kDate},
        {{.type = tzRVDate}, {.defaults = {Single(L"x")}}, kDate},
    };
    const std::map<TzReportVariableValueType, const wchar_t*> earlier = {
        {tzRVDate, L"Date( 2001, 2, 3 )"},
        {tzRVTime, L"Time( 1, 2, 3 )"},
        {tzRVDateTime, L"DateTime( 2001, 2, 3, 1, 2, 3 )"},
    };
    for (const auto& [info, values, message] : cases) {
        // A good value of the same type first puts a readable moment into the pickers. If it
        // outlived SetParameter, Save() would succeed with it instead of bringing the message.
        Open({.type = info.type}, {.current = {Single(earlier.at(info.type))}});
        SetParameter(info, values);
        EXPECT_EQ(SaveInVain(), Texts{message})
            << Describe(values.current.empty() ? values.defaults : values.current)[0];
    }

    // A value of the right form outside the limits is refused with the hint, as a picked one is.
    Open(limited, {.current = {Single(L"Date( 1500, 6, 1 )")}});
    // Date( 1500, 6, 1 ) has the right form, so it is the limits that stop it, and the message is
    // the same text that the panel shows as its hint.
    EXPECT_EQ(SaveInVain(), Texts{m_user.Text(IDC_HINT_TEXT)});

    // Nor can they read a value that the host does not tell them. At OK it may.
    m_watch.FailMember("get_Value", 1);
    Open({.type = tzRVDate}, {.current = {Single(L"Date( 2007, 3, 9 )", L"D")}});
    EXPECT_TRUE(m_watch.HasFailed());
    m_watch.StopFailing();
    Save();
    EXPECT_EQ(Whole(m_parameter->current->items), Texts{L"Date( 2007, 3, 9 ) / D"});

    // Touched, the pickers save what they show.
    Open({.type = tzRVDate}, {.current = {Single(L"x")}});
    m_user.PickDate(IDC_DISCRETE_DATE, 2007, 3, 9);
    EXPECT_EQ(Save(), Texts{L"Date( 2007, 3, 9 )"});
}

// The parsers would read each text as another moment: they keep the low 16 bits of a field, take the whole
// part of a fraction, stop at a blank and ignore what follows the ")". Such a text is no value of its type.
TEST_F(ShownValues, TextThatTheParsersReadAsAnotherMomentIsRefusedForItsForm) {
    const ParameterInfo limited = {.type = tzRVDate,
                                   .limits = Limits{L"Date( 2007, 1, 1 )", L"Date( 2008, 1, 1 )"}};
    const ParameterInfo rangeOnly = {.type = tzRVDate, .discrete = false, .ranges = true};
    // The low 16 bits of 67560 are 2024, those of 65544 are 8 and those of 65539 are 3, so the
    // parsers would find the year 2024, the time 8:30 and the month of March. In the last case the
    // day that they read lies within the limits, and still the message is about the form and not
    // the hint.
    const std::tuple<ParameterInfo, ParameterValues, const wchar_t*> cases[] = {
        {{.type = tzRVDate}, {.current = {Single(L"Date( 67560, 3, 9 )", L"D")}}, kDate},
        {{.type = tzRVTime}, {.current = {Single(L"Time( 65544, 30, 0 )")}}, kTime},
        {{.type = tzRVDate}, {.defaults = {Single(L"Date( 2007, 65539, 9 )")}}, kDate},
        {{.type = tzRVDate}, {.current = {Single(L"Date( 2007, 3, 9.7 )")}}, kDate},
        {{.type = tzRVDate}, {.current = {Single(L"Date( 2007, 3, 9 5 )")}}, kDate},
        {{.type = tzRVDate}, {.current = {Single(L"Date( 2007, 3, 9 ) 8:30")}}, kDate},
        {{.type = tzRVDate}, {.current = {Single(L"Date( 2007, 3, 9 ) and more")}}, kDate},
        {{.type = tzRVDateTime}, {.current = {Single(L"DateTime( 2007, 3, 9, 14 30, 5, 0 )")}}, kDateTime},
        {{.type = tzRVTime}, {.current = {Single(L"Time( 12, 0, 0.5 )")}}, kTime},
        {rangeOnly, {.current = {Range(L"Date( 2007, 3, 9 )", L"Date( 2007, 3, 9 ) 8:30")}}, kDate},
        {limited, {.current = {Single(L"Date( 2007, 3, 9 ) 8:30")}}, kDate},
    };
    Open({.type = tzRVDate});
    for (const auto& [info, values, message] : cases) {
        SetParameter(info, values);
        EXPECT_EQ(SaveInVain(), Texts{message})
            << Describe(values.current.empty() ? values.defaults : values.current)[0];
    }

    // Nor do the pickers show the moment that the parsers read.
    SetParameter({.type = tzRVDate}, {.current = {Single(L"Date( 67560, 3, 9 )")}});
    SYSTEMTIME shown{};
    // The test stops here if the control gives no time, since the zeros in shown would then pass
    // the comparison below.
    ASSERT_EQ(DateTime_GetSystemtime(m_user.Item(IDC_DISCRETE_DATE), &shown), GDT_VALID);
    EXPECT_NE(std::tuple(shown.wYear, shown.wMonth, shown.wDay), std::tuple(2024, 3, 9));
}

// Such texts are no moments to compare either, whether they end a range or stand in the list.
TEST_F(ShownValues, ChosenTextsThatSayNoMomentAreNotCompared) {
    Open({.type = tzRVDate, .discrete = false, .ranges = true, .pickListName = L"list"},
         {.pickList = {Single(L"Date( 67560, 1, 1 )"), Single(L"Date( 2030, 1, 1 )")}});
    m_user.Click(IDC_PICK_FROM_DEFAULTS);
    // Cut to 16 bits, 67560 would be 2024, and a range from 2024 to 2030 would be accepted. The
    // refusal shows that the start was not taken for that moment.
    m_user.Choose(IDC_RANGE_FROM_COMBO, 0);
    m_user.Choose(IDC_RANGE_TO_COMBO, 1);
    EXPECT_EQ(SaveInVain(), Texts{L"The starting value of a range cannot be greater than the ending value."});

    Open({.type = tzRVDate, .multiple = true, .pickListName = L"list"},
         {.pickList = {Single(L"Date( 2024, 3, 9 )", L"D", true)},
          .current = {Single(L"Date( 67560, 3, 9 )", L"D", true)}});
    m_user.Click(IDC_PICK_FROM_DEFAULTS);
    m_user.Choose(IDC_DISCRETE_COMBO, 0);
    // The listed value and the entry have the same description, and the parsers would read March
    // 9, 2024 from both. Compared as such moments, the entry would be dropped as a duplicate.
    m_user.Click(IDC_DISCRETE_SELECT);
    EXPECT_EQ(Save(), (Texts{L"Date( 67560, 3, 9 )", L"Date( 2024, 3, 9 )"}));
}

// A one-value parameter that takes both kinds is saved as a single value and a range. A value of one kind
// alone comes back alone, until the user gives one of the other kind too.
TEST_F(ShownValues, KindThatNobodyGaveAddsNoValue) {
    const std::pair<TzReportVariableValueType, const wchar_t*> types[] = {
        {tzRVNumber, L"5"},
        {tzRVCurrency, L"5"},
        {tzRVBoolean, L"True"},
        {tzRVString, L"x"},
        {tzRVDate, L"Date( 2007, 3, 9 )"},
        {tzRVTime, L"Time( 8, 0, 0 )"},
        {tzRVDateTime, L"DateTime( 2007, 3, 9, 8, 0, 0 )"},
    };
    Open({.type = tzRVDate});
    for (const auto& [type, text] : types) {
        const ParameterInfo both = {.type = type, .discrete = true, .ranges = true};
        const std::pair<ParameterInfo, ParameterValues> cases[] = {
            {both, {.current = {Single(text, L"D")}}},
            {both, {.current = {Described(Range(text, text), L"x", L"y")}}},
            {both, {.defaults = {Single(text, L"D")}}},
            {both, {.defaults = {Described(Range(text, text), L"x", L"y")}}},
            {{.type = type, .discrete = false, .ranges = true},
             {.defaults = {Described(Range(text, text), L"x", L"y")}}},
        };
        // The fields of the kind that was not given are there all the same, and a date picker
        // shows a day in them. If that were saved, a single value would come back with a range
        // beside it, so the whole list is compared and not only its first item.
        for (const auto& [info, values] : cases) {
            SetParameter(info, values);
            const Texts given = Whole(values.current.empty() ? values.defaults : values.current);
            Save();
            EXPECT_EQ(Whole(m_parameter->current->items), given) << text;
        }
    }

    const ParameterInfo strings = {.discrete = true, .ranges = true};
    SetParameter(strings, {.current = {Range(L"a", L"b")}});
    // The single value is saved before the range, although here the range was there first and "c"
    // came later.
    m_user.Enter(IDC_DISCRETE_EDIT, L"c");
    EXPECT_EQ(Save(), (Texts{L"c", L"[a .. b]"}));
    SetParameter(strings, {.current = {Single(L"c")}});
    // Opening the upper end is enough to give a range. Its lower end was never filled and is saved
    // as an included end with an empty text, hence "[ .. *)".
    m_user.Click(IDC_RANGE_TO_NO_LIMIT);
    EXPECT_EQ(Save(), (Texts{L"c", L"[ .. *)"}));
    SetParameter({.type = tzRVDate, .discrete = true, .ranges = true},
                 {.current = {Range(L"Date( 2007, 3, 1 )", L"Date( 2007, 3, 31 )")}});
    m_user.PickDate(IDC_DISCRETE_DATE, 2007, 3, 9);
    EXPECT_EQ(Save(), (Texts{L"Date( 2007, 3, 9 )", L"[Date( 2007, 3, 1 ) .. Date( 2007, 3, 31 )]"}));
}

// "Pick from defaults" moves each field from its pickers into a combo box, and back. A field that the user
// leaves alone stands for its given value all the way, whether OK comes in the combo box or after the visit.
TEST_F(ShownValues, UntouchedValueOutlastsAVisitToTheDefaults) {
    const ParameterInfo single = {.type = tzRVDate};
    const ParameterInfo rangeOnly = {.type = tzRVDate, .discrete = false, .ranges = true};
    const auto excluding = [](ComPtr<RangeValue> range) {
        range->lower.included = false;
        return range;
    };
    // Makes the lower end open and included at once. The include box is disabled for an open end,
    // yet a range that came with this pair of marks must go back with it if nobody touched it.
    const auto includingOpenStart = [](ComPtr<RangeValue> range) {
        range->lower.open = range->lower.included = true;
        return range;
    };
    const std::pair<ParameterInfo, ComPtr<ISReportParameterValue>> passing[] = {
        {single, Single(L"Date( 1500, 6, 1 )", L"D")},
        {single, Single(L"Date( 2007, 3, 10 )", L"a Saturday")},
        {{.type = tzRVDateTime}, Single(L"DateTime( 1500, 6, 1, 12, 30, 0 )")},
        {rangeOnly, Described(Range(L"Date( 1500, 6, 1 )", L"Date( 2008, 1, 1 )"), L"x", L"y")},
        {rangeOnly, excluding(Range(L"Date( 2007, 3, 9 )", L"Date( 2008, 1, 1 )"))},
        {rangeOnly, includingOpenStart(Range(L"Date( 2007, 3, 9 )", L"Date( 2008, 1, 1 )"))},
        {single, Single(L"Date( 2007, 03, 09 )", L"Friday")},
    };
    const std::tuple<ParameterInfo, ComPtr<ISReportParameterValue>, const wchar_t*> refused[] = {
        {single, Single(L"Date( 2007, 3 )"), kDate},
        {single, Single(L"x", L"D", true), kDate},
        {{.type = tzRVTime},
         Single(L"8:30"),
         L"Time values must be of the form Time( hour, minute, second )."},
        {rangeOnly, Range(L"Date( 2007, 3, 9 )", L"Date( 2007, 3 )"), kDate},
    };
    // One list serves all the types. Its date is the same moment as the given Date( 2007, 03, 09
    // ), so a visit that swapped the value for the entry would lose the spelling and the
    // description "Friday".
    const ValueList defaults = {Single(L"Date( 2007, 3, 9 )"), Single(L"Time( 7, 0, 0 )")};
    // With one click the combo box is still showing when Save() comes, with two the pickers are
    // back. Both ways must end alike.
    for (const int clicks : {1, 2}) {
        for (const auto& [info, value] : passing) {
            Open(info, {.defaults = defaults, .current = {value}});
            const Texts before = Whole(m_parameter->current->items);
            for (int click = 0; click < clicks; ++click)
                m_user.Click(IDC_PICK_FROM_DEFAULTS);
            Save();
            EXPECT_EQ(Whole(m_parameter->current->items), before) << clicks;
        }
        for (const auto& [info, value, message] : refused) {
            Open(info, {.defaults = defaults, .current = {value}});
            for (int click = 0; click < clicks; ++click)
                m_user.Click(IDC_PICK_FROM_DEFAULTS);
            EXPECT_EQ(SaveInVain(), Texts{message}) << Describe({value})[0] << " " << clicks;
        }
        const ParameterInfo limited = {.type = tzRVDate,
                                       .limits = Limits{L"Date( 2007, 1, 1 )", L"Date( 2008, 1, 1 )"}};
        Open(limited, {.defaults = defaults, .current = {Single(L"Date( 1500, 6, 1 )")}});
        for (int click = 0; click < clicks; ++click)
            m_user.Click(IDC_PICK_FROM_DEFAULTS);
        EXPECT_EQ(SaveInVain(), Texts{m_user.Text(IDC_HINT_TEXT)}) << clicks;
    }

    // The pickers were not changed in the combo box.
    Open(single, {.defaults = defaults, .current = {Single(L"Date( 2007, 3 )")}});
    m_user.Click(IDC_PICK_FROM_DEFAULTS);
    EXPECT_EQ(m_user.Text(IDC_DISCRETE_COMBO), L"Date( 2007, 3 )");
    // Text typed in the combo box is not carried over to the pickers. They still stand for Date(
    // 2007, 3 ), which is refused for its form although the typed day was a good one.
    m_user.Enter(IDC_DISCRETE_COMBO, L"Date( 2008, 1, 1 )");
    m_user.Click(IDC_PICK_FROM_DEFAULTS);
    EXPECT_EQ(SaveInVain(), Texts{kDate});

    // What the user chose there is shown in the pickers, and stands for itself.
    Open(single, {.defaults = {Single(L"Date( 2007, 3, 9 )", L"a Friday")}, .current = {Single(L"x")}});
    m_user.Click(IDC_PICK_FROM_DEFAULTS);
    // A chosen entry, unlike typed text, goes along to the pickers. It is saved as the entry's own
    // value, with the description "a Friday", which the pickers have no place to show.
    m_user.Choose(IDC_DISCRETE_COMBO, 0);
    m_user.Click(IDC_PICK_FROM_DEFAULTS);
    Save();
    EXPECT_EQ(Whole(m_parameter->current->items), Texts{L"Date( 2007, 3, 9 ) / a Friday"});
}

// Hosts mark "no date" so, and the pickers cannot show it.
TEST_F(ShownValues, AllZeroDateGivesWayToTheDayThatThePickerShows) {
    Open({.type = tzRVDate}, {.current = {Single(L"Date( 0, 0, 0 )")}});
    SYSTEMTIME shown{};
    ASSERT_EQ(DateTime_GetSystemtime(m_user.Item(IDC_DISCRETE_DATE), &shown), GDT_VALID);
    // The expected text is built from what the picker shows, as the test does not fix the day.
    // Unlike other texts that name no day, Date( 0, 0, 0 ) is not refused for its form: the shown
    // day is saved without a touch.
    EXPECT_EQ(Save(), Texts{L"Date( " + std::to_wstring(shown.wYear) + L", " + std::to_wstring(shown.wMonth) +
                            L", " + std::to_wstring(shown.wDay) + L" )"});
}

// The field shows the value alike, whether it was given or chosen from the list.
TEST_F(ShownValues, ValueLooksTheSameGivenOrChosen) {
    const std::tuple<TzReportVariableValueType, const wchar_t*, const wchar_t*> cases[] = {
        {tzRVNumber, L"12abc", L""},
        {tzRVNumber, L"-0.5", L"-0.500"},
        {tzRVCurrency, L"1234.5", L"$1,234.50"},
        {tzRVBoolean, L"True", L"True"},
        {tzRVBoolean, L"true", L"true"},
        {tzRVString, L"12abc", L"12abc"},
    };
    for (const auto& [type, given, shown] : cases) {
        Open({.type = type, .pickListName = L"list"},
             {.pickList = {Single(L"other"), Single(given)}, .current = {Single(given)}});
        EXPECT_EQ(m_user.Text(IDC_DISCRETE_COMBO), shown) << given;
        // Entry 0 is chosen first so that choosing entry 1 changes the field. Otherwise the text
        // of the given value might simply have stayed there.
        m_user.Choose(IDC_DISCRETE_COMBO, 0);
        m_user.Choose(IDC_DISCRETE_COMBO, 1);
        EXPECT_EQ(m_user.Text(IDC_DISCRETE_COMBO), shown) << given;
    }
}

// Fills the member of the union that belongs to the type: VT_I4 is cut to a whole number,
// everything else is stored as a double through date. So the type must be VT_I4 or one that holds
// a double, like VT_DATE. The result owns no memory and needs no VariantClear.
VARIANT Variant(VARTYPE type, double number) {
    VARIANT variant{};
    variant.vt = type;
    if (type == VT_I4)
        variant.lVal = static_cast<LONG>(number);
    else
        variant.date = number;
    return variant;
}

// The messages quote the limits as the panel has read them.
TEST_F(ShownValues, LimitsAreReadFromTextsNumbersAndDates) {
    // A DATE counts days from December 30, 1899. A limit that cannot be read counts as zero, which
    // is where 0.000 and 12/30/1899 in the messages come from. Date( 2007, 65541, 1 ) ends there
    // too, and not in May, though the low 16 bits of 65541 are 5.
    constexpr DATE kThirtiethOfJune2007 = 39263;
    const struct {
        TzReportVariableValueType type;
        Limits limits;
        const wchar_t* outside;
        const wchar_t* message;
    } cases[] = {
        {tzRVNumber, {L"-1.5", L"250"}, L"1000", L"The value must be between -1.500 and 250.000."},
        {tzRVNumber,
         {L"no number", Variant(VT_I4, 100)},
         L"1000",
         L"The value must be between 0.000 and 100.000."},
        {tzRVDate,
         {L"Date( 2007, 5, 1 )", Variant(VT_DATE, kThirtiethOfJune2007)},
         L"Date( 2008, 1, 1 )",
         L"Please choose a date between 5/1/2007 and 6/30/2007 (format: Date( year, month, day ))."},
        {tzRVDate,
         {L"Date( 2007, 5 )", L"Date( 2007, 6, 30 )"},
         L"Date( 2008, 1, 1 )",
         L"Please choose a date between 12/30/1899 and 6/30/2007 (format: Date( year, month, day ))."},
        {tzRVDate,
         {L"Date( 2007, 65541, 1 )", L"Date( 2007, 6, 30 ) 8:30"},
         L"Date( 2008, 1, 1 )",
         L"Please choose a date between 12/30/1899 and 12/30/1899 (format: Date( year, month, day ))."},
        {tzRVTime,
         {L"Time( 8, 0, 0 )", L"time(17,0,0)"},
         L"Time( 18, 0, 0 )",
         L"Please choose a time between 8:00:00 AM and 5:00:00 PM (format: Time( hour, minute, second ))."},
    };
    for (const auto& [type, limits, outside, message] : cases) {
        SetParameter({.type = type, .limits = limits});
        comkit::Bstr refusal;
        // Starts as true, so that the false checked below must have come from the call.
        // ValidateValue returns S_OK for a refused value as well: the verdict is in valid and the
        // reason in refusal.
        VARIANT_BOOL valid = VARIANT_TRUE;
        EXPECT_EQ(m_control->ValidateValue(comkit::Bstr(outside).Get(), nullptr, refusal.Put(), &valid),
                  S_OK);
        EXPECT_EQ(valid, VARIANT_FALSE);
        EXPECT_STREQ(refusal.Text(), message);
    }
}

TEST_F(ShownValues, NextParameterInheritsNoLimits) {
    Open({.type = tzRVDate, .limits = Limits{L"Date( 2007, 5, 1 )", L"Date( 2007, 6, 30 )"}});
    SetParameter({.type = tzRVDate});
    // This day lies after the earlier upper limit of June 30, 2007. It can be picked and saved
    // only if SetParameter has taken the old limits off both the picker and the check at Save().
    m_user.PickDate(IDC_DISCRETE_DATE, 2008, 1, 1);
    EXPECT_EQ(Save(), Texts{L"Date( 2008, 1, 1 )"});
}

}  // namespace
