// What the panel takes from the host when it fills its lists and fields.

#include <optional>
#include <string>
#include <utility>

#include "comkit/gdi.h"
#include "support/no_memory.h"
#include "support/prompt/panel_fixture.h"

using namespace host;

namespace {

class Filling : public PanelFixture {};

// Counts the windows that the calling thread creates while it lives.
class WindowCount {
public:
    WindowCount() : m_hook(SetWindowsHookExW(WH_CBT, Watch, nullptr, GetCurrentThreadId())) { s_count = 0; }

    int Created() const { return s_count; }

private:
    static LRESULT CALLBACK Watch(int code, WPARAM wParam, LPARAM lParam) {
        s_count += code == HCBT_CREATEWND;
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }

    static inline int s_count = 0;
    MorlundS301::Owner<HHOOK, UnhookWindowsHookEx> m_hook;
};

TEST_F(Filling, PickListThatFailsHalfWayShowsWhatCameBefore) {
    Open({.pickListName = L"list"});
    m_watch.FailMember("Next", 2);
    SetParameter({.pickListName = L"list"}, {.pickList = {Single(L"a"), Single(L"b"), Single(L"c")}});
    EXPECT_TRUE(m_watch.HasFailed());
    m_watch.StopFailing();
    EXPECT_EQ(m_user.Entries(IDC_DISCRETE_COMBO), Texts{L"a"});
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

TEST_F(Filling, CurrentNullIsShownByTheBoxAlone) {
    Open({.type = tzRVNumber, .nullable = true}, {.current = {Null()}});
    EXPECT_TRUE(m_user.IsChecked(IDC_SET_TO_NULL));
    EXPECT_EQ(m_user.Text(IDC_DISCRETE_EDIT), L"");
    EXPECT_EQ(m_events, "++");
}

// Only a window can be laid out, so measuring makes one.
TEST_F(Filling, SecondExtentIsNotMeasuredAgain) {
    SetParameter({.type = tzRVNumber, .ranges = true});
    const auto measure = [&](int& windows) {
        const WindowCount count;
        const SIZE extent = Extent();
        windows = count.Created();
        return std::pair(extent.cx, extent.cy);
    };
    int firstWindows = 0, secondWindows = 0;
    const auto first = measure(firstWindows);
    const size_t calls = m_watch.Calls().size();
    const auto second = measure(secondWindows);
    EXPECT_GT(firstWindows, 0);
    EXPECT_EQ(secondWindows, 0);
    EXPECT_EQ(m_watch.Calls().size(), calls);
    EXPECT_EQ(first, second);
}

// A layout that finds no memory reports no size, and the next request measures again.
TEST_F(Filling, ExtentThatCouldNotBeMeasuredIsNotReported) {
    m_dll.ThrowOnce();
    const auto object = comkit::Query<IOleObject>(m_control);
    const auto extentOf = [&](const ComPtr<Parameter>& parameter) {
        EXPECT_EQ(m_control->put_ReportParameter(parameter.Get()), S_OK);
        return Extent().cy;
    };
    const ComPtr<Parameter> small = MakeParameter({});
    const ComPtr<Parameter> large = MakeParameter({.prompt = L"Which?", .ranges = true, .multiple = true});
    const LONG largeExtent = extentOf(large);
    ASSERT_NE(extentOf(small), largeExtent);

    for (const Shortage shortage : {Shortage::Lasting, Shortage::Passing}) {
        HRESULT measured = S_OK;
        SIZEL extent{};
        WhereverMemoryRunsOut(
            [&] {
                measured = E_FAIL;
                if (SUCCEEDED(m_control->put_ReportParameter(large.Get())))
                    measured = object->GetExtent(DVASPECT_CONTENT, &extent);
            },
            [&] {
                if (SUCCEEDED(measured)) {
                    EXPECT_EQ(comkit::HimetricToPixels(extent).cy, largeExtent);
                }
                EXPECT_EQ(Extent().cy, largeExtent);
                extentOf(small);
            },
            m_dll.Handle(), shortage);
    }
}

// A parameter without a value of its own starts as in a new window, not with the value shown before: saved
// untouched, listed by Select, or at either end of a range.
TEST_F(Filling, PickersOfTheNextParameterForgetTheValueBefore) {
    for (const auto& [type, given] :
         {std::pair(tzRVDate, L"Date( 2007, 3, 9 )"), std::pair(tzRVTime, L"Time( 7, 6, 5 )"),
          std::pair(tzRVDateTime, L"DateTime( 2007, 3, 9, 7, 6, 5 )")}) {
        Open({.type = type}, {.current = {Single(given)}});
        SetParameter({.type = type});
        EXPECT_NE(Save(), Texts{given}) << given;
        // A value with an empty text is no value either.
        SetParameter({.type = type}, {.current = {Single(L"")}});
        EXPECT_NE(Save(), Texts{given}) << given;

        Open({.type = type, .multiple = true}, {.current = {Single(given)}});
        SetParameter({.type = type, .multiple = true});
        m_user.Click(IDC_DISCRETE_SELECT);
        EXPECT_NE(Save(), Texts{given}) << given;
    }

    // As in a new window, the pickers show today.
    const auto today = [] {
        SYSTEMTIME now;
        GetLocalTime(&now);
        return Texts{L"Date( " + std::to_wstring(now.wYear) + L", " + std::to_wstring(now.wMonth) + L", " +
                     std::to_wstring(now.wDay) + L" )"};
    };
    Open({.type = tzRVDate}, {.current = {Single(L"Date( 2007, 3, 9 )")}});
    const Texts before = today();
    SetParameter({.type = tzRVDate});
    const Texts untouched = Save();
    EXPECT_TRUE(untouched == before || untouched == today()) << untouched.at(0);

    const ParameterInfo range = {.type = tzRVDate, .discrete = false, .ranges = true};
    Open(range, {.current = {Range(L"Date( 2007, 3, 9 )", L"Date( 2008, 4, 10 )")}});
    SetParameter(range);
    const Texts saved = Save();
    EXPECT_EQ(saved.size(), 1u);
    for (const wchar_t* end : {L"Date( 2007, 3, 9 )", L"Date( 2008, 4, 10 )"})
        EXPECT_EQ(saved.at(0).find(end), std::wstring::npos) << end;
}

// The next parameter opens in pickers as in a new window. Within one parameter, what was picked stays while
// the user goes to the defaults and back.
TEST_F(Filling, ChoiceOfDefaultsIsForItsParameterOnly) {
    for (const auto& limits :
         {std::optional<Limits>(), std::optional(Limits{L"Date( 2001, 1, 1 )", 54000.0})}) {
        const ParameterInfo info = {.type = tzRVDate, .limits = limits};
        const ParameterValues defaults = {.defaults = {Single(L"Date( 2007, 3, 9 )")}};
        Open(info, defaults);
        m_user.PickDate(IDC_DISCRETE_DATE, 2009, 2, 3);
        m_user.Click(IDC_PICK_FROM_DEFAULTS);
        m_user.Click(IDC_PICK_FROM_DEFAULTS);
        EXPECT_EQ(Save(), Texts{L"Date( 2009, 2, 3 )"});

        m_user.Click(IDC_PICK_FROM_DEFAULTS);
        SetParameter(info, defaults);
        EXPECT_FALSE(m_user.IsChecked(IDC_PICK_FROM_DEFAULTS));
        EXPECT_TRUE(m_user.IsShown(IDC_DISCRETE_DATE));
        EXPECT_FALSE(m_user.IsShown(IDC_DISCRETE_COMBO));
    }
}

}  // namespace
