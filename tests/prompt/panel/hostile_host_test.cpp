// A host that fails, or that hands out nonsense, costs neither a crash nor a value.

#include <cfloat>
#include <cmath>
#include <random>

#include "comkit/automation.h"
#include "support/prompt/panel_fixture.h"

using namespace host;

namespace {

// Runs the panel against a host whose calls fail on demand, or whose parameters are random, and
// checks what a save leaves in the host. A test sets a parameter, arms a failure through m_watch,
// acts as a user on the controls and then saves or validates. A refused save must leave the
// earlier values whole, and an accepted one must hold what the fields say. The failure is armed at
// the step under test and, where the host must work again, taken back with StopFailing.
class HostileHost : public PanelFixture {
protected:
    HostileHost() { Reopen(); }

    // Does whatever the panel, as it has turned out, lets a user do.
    void EditWhatIsOffered() {
        // Asked again just before each action, because an earlier entry or click may have changed
        // which controls are shown or enabled.
        const auto offers = [&](int id) { return m_user.IsShown(id) && m_user.IsEnabled(id); };
        for (const int id : {IDC_DISCRETE_EDIT, IDC_RANGE_TO_EDIT, IDC_RANGE_TO_COMBO}) {
            if (offers(id))
                m_user.Enter(id, L"9");
        }
        for (const int id : {IDC_DISCRETE_COMBO, IDC_RANGE_FROM_COMBO}) {
            // A list whose fill failed may be empty, and then there is no entry 0 to choose.
            if (offers(id) && !m_user.Entries(id).empty())
                m_user.Choose(id, 0);
        }
        // The clicks come after the entries, so that the select buttons find values in the fields
        // to take over.
        for (const int id : {IDC_DISCRETE_SELECT, IDC_PICK_FROM_DEFAULTS, IDC_RANGE_SELECT}) {
            if (offers(id))
                m_user.Click(id);
        }
    }

    // Set, show, edit and save. Returns whether the values were saved, and whether a call of the host failed.
    std::pair<bool, bool> RunPrompt(const ParameterInfo& info, const ParameterValues& values) {
        // Kept as text before the panel sees the values, for the comparison after a refused save.
        const Texts earlier = Describe(values.current);
        SetParameter(info, values);
        VARIANT_BOOL valid;
        // The verdict is not looked at. The check is run so that the failing call can fall inside
        // it too.
        m_control->ValidateParameter(&valid);
        EditWhatIsOffered();

        const HRESULT result = m_control->SaveChanges();
        // Read before StopFailing and the second save, so it speaks only of the run up to here.
        const bool failed = m_watch.HasFailed();
        // A refused save is all or nothing: E_FAIL is the one error accepted, and the host must
        // still hold the values it started with.
        if (result != S_OK) {
            EXPECT_EQ(result, E_FAIL);
            EXPECT_EQ(Current(), earlier);
        } else if (failed) {
            // What the host refused on the way was not part of the values: the same fields, saved again by a
            // host that refuses nothing, give the same values.
            const Texts saved = Current();
            m_watch.StopFailing();
            EXPECT_EQ(m_control->SaveChanges(), S_OK);
            EXPECT_EQ(Current(), saved);
        }
        m_boxes.Take();
        return {result == S_OK, failed};
    }

    // The control drops its reference first, then the fixture its own, and the count shows whether
    // anything still holds a host object. Callers must not keep values or parameters of their own
    // at this point, or the count is not zero.
    void LetGoOfTheParameter() {
        m_control->put_ReportParameter(nullptr);
        m_parameter.Reset();
        EXPECT_EQ(m_watch.LiveObjects(), 0u);
    }
};

// Fails the first call of the host, then the second, and so on, with a fresh parameter each time.
// If a clean run makes N calls, round N + 1 meets no failure and ends the loop, so the number of
// calls need not be known here.
TEST_F(HostileHost, AnyOneCallMayFail) {
    for (const bool multiple : {false, true}) {
        int failedSaves = 0;
        size_t nth = 0;
        bool failed = false;
        do {
            SCOPED_TRACE(++nth);
            m_watch.FailCall(nth);
            const auto [saved, hostFailed] = RunPrompt({.type = tzRVNumber,
                                                        .ranges = true,
                                                        .multiple = multiple,
                                                        .nullable = true,
                                                        .limits = Limits{0.0, 10.0},
                                                        .pickListName = L"list"},
                                                       {.defaults = {Single(L"2")},
                                                        .pickList = {Single(L"1", L"one")},
                                                        .current = {Single(L"3"), Range(L"4", L"5")}});
            // Copied out because the loop condition cannot see names declared in the body.
            failed = hostFailed;
            failedSaves += !saved;
            // Entry 0 of both combos is 1, from the pick list, and 9 is typed as the upper end,
            // which gives 1 and [1 .. 9]. With multiple values these follow the current 3 and [4
            // .. 5]; otherwise they replace them.
            if (!failed) {
                EXPECT_EQ(Current(), (multiple ? Texts{L"3", L"[4 .. 5]", L"1", L"[1 .. 9]"}
                                               : Texts{L"1", L"[1 .. 9]"}));
            }
            LetGoOfTheParameter();
        } while (failed);
        // Without this the test would also pass if no failing call ever reached a save.
        EXPECT_GT(failedSaves, 0);
    }
}

// Whatever the host refuses while the lists are filled, the fields check what the new type needs. A boolean
// is still only chosen, so the fields take no text until the lists are filled again.
TEST_F(HostileHost, FailedFillLeavesTheFieldsSetUpForTheNewParameter) {
    const ParameterInfo boolean = {.type = tzRVBoolean, .ranges = true};
    const ParameterInfo fromPickList = {.type = tzRVBoolean, .ranges = true, .pickListName = L"yes or no"};
    // Each case holds the mask of the parameter before, the next parameter, and the member that
    // fails with the number of its failing call.
    const std::tuple<const wchar_t*, ParameterInfo, const char*, size_t> cases[] = {
        {L">LL-0000", boolean, "CreateSingleValue", 1},
        {L">LL-0000", boolean, "CreateSingleValue", 2},
        {L">LL-0000", boolean, "put_Value", 2},
        {L"", boolean, "CreateSingleValue", 1},
        {L"", boolean, "put_Value", 1},
        {L">LL-0000", fromPickList, "get_PicklistValues", 1},
    };
    for (const auto& [mask, info, member, nth] : cases) {
        SCOPED_TRACE(std::string(member) + " " + std::to_string(nth) + (*mask ? " after a mask" : ""));
        Open({.ranges = true, .editMask = mask, .pickListName = L"list"},
             {.pickList = {Single(L"KX-2048")}, .current = {Single(L"KX-2048")}});
        // Armed after Open, so that the failure hits the fill for the new parameter and not the
        // one that sets the mask.
        m_watch.FailMember(member, nth);
        SetParameter(info, {.pickList = {Single(L"True")}});
        EXPECT_TRUE(m_watch.HasFailed());
        m_watch.StopFailing();
        EXPECT_EQ(m_boxes.TakeTexts().size(), info.pickListName.empty() ? 0u : 1u);  // the missing list
        // The wording matters: a field still checked against the old mask or type would not
        // complain about booleans.
        EXPECT_EQ(SaveInVain(), Texts{L"Boolean values must be either \"True\" or \"False\"."});

        for (const int combo : {IDC_DISCRETE_COMBO, IDC_RANGE_FROM_COMBO, IDC_RANGE_TO_COMBO}) {
            m_user.Enter(combo, L"True");
            EXPECT_EQ(m_user.Text(combo), L"") << combo;
        }
        EXPECT_EQ(SaveInVain().size(), 1u);

        // The same parameter again, now from a host that works: the lists are filled and entry 0
        // is True in each, so the failure has left nothing behind.
        SetParameter(info, {.pickList = {Single(L"True")}});
        for (const int combo : {IDC_DISCRETE_COMBO, IDC_RANGE_FROM_COMBO, IDC_RANGE_TO_COMBO})
            m_user.Choose(combo, 0);
        EXPECT_EQ(Save(), (Texts{L"True", L"[True .. True]"}));
    }
}

class Nonsense {
public:
    bool Flag() { return m_random() % 2; }

    // Members in braces are initialized from left to right, so the random draws follow the order
    // of the fields. Discrete is true three times in four, the other flags every second time.
    ParameterInfo Info() {
        return {.name = Text(),
                .prompt = Text(),
                .reportName = Text(),
                .type = static_cast<TzReportVariableValueType>(m_random() % 8),
                .discrete = Flag() || Flag(),
                .ranges = Flag(),
                .multiple = Flag(),
                .nullable = Flag(),
                .disallowEditing = Flag(),
                .editMask = Flag() ? Text() : L"",
                .limits = Flag() ? std::optional(Limits{AnyLimit(), AnyLimit()}) : std::nullopt,
                .pickListName = Flag() ? Text() : L""};
    }

    ValueList List() {
        ValueList values(m_random() % 4);
        for (ComPtr<ISReportParameterValue>& value : values)
            value = AnyValue();
        return values;
    }

    // Besides broken dates and numbers, the choices hold surrogates without their partner, a text
    // with a null inside, whose length is passed because the constructor would otherwise stop at
    // the null, and a text longer than a 16-bit length can count.
    std::wstring Text() {
        return OneOf<std::wstring>({L"",
                                    L" ",
                                    L"5",
                                    L"-1e308",
                                    L"1e999",
                                    L"12abc",
                                    L"True",
                                    L"%1 ^ &",
                                    L"\\",
                                    L">\\<<",
                                    L"Password",
                                    L"000-LLL",
                                    L"\xD800",
                                    L"\xDC00\xD800x",
                                    std::wstring(L"a\0b", 3),
                                    L"Date( 2007, 13, 45 )",
                                    L"Date( 0, 0, 0 )",
                                    L"Date(,,)",
                                    L")(",
                                    L"Time( 99, 0, -1 )",
                                    L"Time( 12, 0, 0 )",
                                    L"DateTime( 65535, 1, 1, 0, 0, 0 )",
                                    L"DateTime( 2007, 3, 9, 1, 2, 3 )",
                                    std::wstring(70000, L'L')});
    }

private:
    // The list must not be empty, since its size is the divisor.
    template <class T>
    T OneOf(std::initializer_list<T> choices) {
        return choices.begin()[m_random() % choices.size()];
    }

    // The variant is zeroed before its type is set, so a type that promises a pointer, such as
    // VT_BSTR or VT_DISPATCH, comes with a null one. One limit in three is such a variant, one a
    // text and one a number, which may be infinite or NaN.
    Limit AnyLimit() {
        VARIANT odd{};
        odd.vt = OneOf<VARTYPE>({VT_EMPTY, VT_NULL, VT_BSTR, VT_DISPATCH, VT_UNKNOWN, VT_ERROR, VT_CY,
                                 VT_DATE, VT_ARRAY | VT_I4});
        return OneOf<Limit>({odd, Text(), OneOf({0.0, -1.0, 5.5, 39083.5, DBL_MAX, -HUGE_VAL, double{NAN}})});
    }

    // Half of the values are ranges, three in eight single values and one in eight null. One range
    // in four loses the value object of one end, so the panel meets a bound with nothing behind
    // it.
    ComPtr<ISReportParameterValue> AnyValue() {
        if (Flag())
            return Flag() || Flag() ? Single(Text(), Text(), Flag()) : Null();
        const ComPtr<RangeValue> range = Range(Text(), Text());
        if (Flag() && Flag())
            (Flag() ? range->lower : range->upper).value.Reset();
        return range;
    }

    // The fixed seed repeats the same draws in each run, so a failing round can be run again. One
    // draw more or less shifts everything drawn after it.
    std::mt19937 m_random{20070309};
};

TEST_F(HostileHost, NonsenseGetsAnAnswer) {
    Nonsense nonsense;
    for (int round = 0; round < 150; ++round) {
        SCOPED_TRACE(round);
        // Built here instead of through SetParameter, so that the collections can be damaged
        // before the control gets to see them.
        m_parameter = MakeParameter(nonsense.Info(), {nonsense.List(), nonsense.List(), nonsense.List()});
        for (ComPtr<Values>* collection :
             {std::addressof(m_parameter->defaults), std::addressof(m_parameter->pickList),
              std::addressof(m_parameter->current)}) {
            // One collection in four is damaged: half of these are missing altogether, the others
            // end in a null item.
            if (nonsense.Flag() && nonsense.Flag())
                nonsense.Flag() ? void(collection->Reset()) : (*collection)->items.push_back(nullptr);
        }
        EXPECT_EQ(m_control->put_ReportParameter(m_parameter.Get()), S_OK);

        VARIANT_BOOL valid;
        comkit::Bstr message;
        const comkit::Bstr value =
            nonsense.Flag() && nonsense.Flag() ? comkit::Bstr() : comkit::Bstr(nonsense.Text());
        EXPECT_EQ(m_control->ValidateValue(value.Get(), nullptr, message.Put(), &valid), S_OK);
        // The message and the verdict must agree: a text for a refused value, none for an accepted
        // one.
        EXPECT_EQ(valid == VARIANT_TRUE, message.View().empty());
        m_control->ValidateParameter(&valid);

        EditWhatIsOffered();
        const HRESULT result = m_control->SaveChanges();
        // Either answer will do for random input, but no other code may come out.
        EXPECT_TRUE(result == S_OK || result == E_FAIL);
        m_boxes.Take();
        LetGoOfTheParameter();
    }
}

// A check of the current values that cannot read one of them gives no verdict: read as an empty text or as
// FALSE, the value would be judged as another one.
TEST_F(HostileHost, UnreadValueIsNotJudged) {
    // Each case pairs a getter with a value whose meaning hangs on it. For the last, a failed
    // get_HasNoLowerBound taken as FALSE would turn a range open below into one with an empty
    // lower bound.
    const std::tuple<const char*, ParameterInfo, ParameterValues> cases[] = {
        {"get_Value", {}, {.current = {Single(L"abc")}}},
        {"get_IsCurrentValueSet", {}, {.current = {Single(L"abc")}}},
        {"get_IsNull", {}, {.current = {Null()}}},
        {"get_HasNoLowerBound", {.type = tzRVNumber, .ranges = true}, {.current = {Range(L"", L"5")}}},
    };
    for (const auto& [member, info, values] : cases) {
        SCOPED_TRACE(member);
        SetParameter(info, values);
        m_watch.FailMember(member);
        // Starts as true, so that the false expected below must have been written by the call.
        VARIANT_BOOL valid = VARIANT_TRUE;
        EXPECT_EQ(m_control->ValidateParameter(&valid), E_FAIL);
        EXPECT_EQ(valid, VARIANT_FALSE);
        EXPECT_TRUE(m_watch.HasFailed());
        m_watch.StopFailing();
    }
}

// Current values that the host hands out only in part are shown as far as they came, but neither saved back
// nor judged as all there are, until a refresh gets them all. Going to the defaults and back keeps them.
TEST_F(HostileHost, CurrentValuesGivenInPartAreNotAllThereAre) {
    // In the first case 3 lies above the limit of 2, so a check that saw only 1 and 2 would
    // wrongly find the values valid. The second has no limits and goes to the defaults and back
    // instead.
    const std::tuple<ParameterInfo, Texts, bool> cases[] = {
        {{.type = tzRVNumber, .multiple = true, .limits = Limits{0.0, 2.0}}, {L"1", L"2", L"3"}, false},
        {{.type = tzRVDate, .multiple = true},
         {L"Date( 2001, 1, 1 )", L"Date( 2002, 2, 2 )", L"Date( 2003, 3, 3 )"},
         true},
    };
    for (const auto& [info, all, picksDefaults] : cases) {
        SCOPED_TRACE(picksDefaults ? "defaults" : "");
        const ParameterValues values{.defaults = {Single(L"Date( 2007, 3, 9 )")},
                                     .current = {Single(all[0]), Single(all[1]), Single(all[2])}};
        int refused = 0;
        for (size_t nth = 1; nth <= 5; ++nth) {
            SCOPED_TRACE(nth);
            m_watch.FailMember("Next", nth);
            SetParameter(info, values);
            m_watch.StopFailing();
            m_boxes.Take();
            if (picksDefaults) {
                m_user.Click(IDC_PICK_FROM_DEFAULTS);
                m_user.Click(IDC_PICK_FROM_DEFAULTS);
            }
            const HRESULT result = m_control->SaveChanges();
            m_boxes.Take();
            // Holds whether or not the save was refused: a value that did not reach the panel must
            // not vanish from the host.
            EXPECT_EQ(Current(), all);
            refused += FAILED(result);

            if (picksDefaults)
                continue;
            m_watch.FailMember("Next", nth);
            VARIANT_BOOL valid = VARIANT_TRUE;
            const HRESULT verdict = m_control->ValidateParameter(&valid);
            m_watch.StopFailing();
            EXPECT_EQ(valid, VARIANT_FALSE);
            // If one of the first three calls fails, 3 has not been read and there is no verdict.
            // From the fourth on it has been read and breaks the limit, so the check succeeds and
            // answers false.
            EXPECT_EQ(verdict, nth <= 3 ? E_FAIL : S_OK);
        }
        // Some of the failures must have led to a refused save, or the loop has proved nothing
        // about partial lists.
        EXPECT_GT(refused, 0);
        // A full refresh lifts the refusal, and the save gives back all three values.
        SetParameter(info, values);
        EXPECT_EQ(Save(), all);
    }
}

}  // namespace
