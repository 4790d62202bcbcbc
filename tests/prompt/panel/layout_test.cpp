// What the panel shows, where, and how much room it asks for.

#include <algorithm>
#include <iterator>
#include <map>
#include <random>
#include <regex>
#include <set>
#include <vector>

#include "comkit/automation.h"
#include "comkit/gdi.h"
#include "comkit/geometry.h"
#include "support/import_redirect.h"
#include "support/prompt/panel_fixture.h"

using namespace host;

namespace {

// The windows whose places the DLL reads or sets, while a test watches.
std::set<HWND>* g_placed = nullptr;

BOOL WINAPI WatchedGetWindowRect(HWND window, RECT* rect) {
    if (g_placed)
        g_placed->insert(window);
    return ImportRedirect<WatchedGetWindowRect>::real(window, rect);
}

BOOL WINAPI WatchedSetWindowPos(HWND window, HWND after, int x, int y, int cx, int cy, UINT flags) {
    if (g_placed)
        g_placed->insert(window);
    return ImportRedirect<WatchedSetWindowPos>::real(window, after, x, y, cx, cy, flags);
}

class Layout : public PanelFixture {
protected:
    // A message of the DLL's string table, in the user's language.
    std::wstring LoadText(int id) const {
        const wchar_t* text = nullptr;
        const int length = LoadStringW(m_dll.Handle(), id, reinterpret_cast<wchar_t*>(&text), 0);
        return length > 0 ? std::wstring(text, length) : std::wstring();
    }

    // The places of the visible controls, by id.
    std::map<int, std::array<LONG, 4>> Places() const {
        std::map<int, std::array<LONG, 4>> places;
        for (HWND child = GetWindow(m_user.Panel(), GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
            if (const RECT r = *comkit::ChildRect(child); m_user.IsShown(GetDlgCtrlID(child)))
                places[GetDlgCtrlID(child)] = {r.left, r.top, r.right, r.bottom};
        }
        return places;
    }

    // The height that a label's text needs, wrapped as the label itself wraps it.
    LONG NeededHeight(int id) const {
        const HWND label = m_user.Item(id);
        const std::wstring text = m_user.Text(id);
        const HDC dc = GetDC(label);
        const HGDIOBJ before = SelectObject(dc, comkit::FontOf(label));
        RECT room = {0, 0, comkit::SizeOf(*comkit::WindowRect(label)).cx, 0};
        DrawTextW(dc, text.c_str(), -1, &room, DT_CALCRECT | DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX);
        SelectObject(dc, before);
        ReleaseDC(label, dc);
        return text.empty() ? 0 : room.bottom;
    }

    // Nothing cut off, overlapping or left over: no control outside the extent or on another, no band
    // without controls across the panel, and the texts at the top tall enough for their lines.
    void ExpectTidy(SIZE extent) const {
        constexpr int kMostSlack = 16;
        constexpr int kEtching = 1;  // by which the system lengthens a line
        const auto places = Places();
        for (const auto& [id, a] : places) {
            EXPECT_TRUE(a[0] >= 0 && a[1] >= 0 && a[2] <= extent.cx + kEtching && a[3] <= extent.cy)
                << id << " is cut off";
            for (const auto& [other, b] : places)
                EXPECT_FALSE(id < other && a[0] < b[2] && b[0] < a[2] && a[1] < b[3] && b[1] < a[3])
                    << id << " overlaps " << other;
        }

        std::vector<std::pair<LONG, LONG>> rows;
        for (const auto& [id, a] : places)
            rows.emplace_back(a[1], a[3]);
        std::ranges::sort(rows);
        LONG lowest = 0;
        for (const auto& [top, bottom] : rows) {
            EXPECT_LE(top - lowest, kMostSlack) << "an empty band above " << top;
            lowest = std::max(lowest, bottom);
        }
        EXPECT_LE(extent.cy - lowest, kMostSlack);

        for (const int label : {IDC_PROMPT_TEXT, IDC_HINT_TEXT})
            EXPECT_GE(comkit::SizeOf(*comkit::WindowRect(m_user.Item(label))).cy, NeededHeight(label))
                << label;
    }

    void ExpectEveryCombinationOfSectionsTidy() {
        for (int bits = 0; bits < 32; ++bits) {
            const auto has = [&](int bit) { return (bits >> bit & 1) != 0; };
            if (!has(0) && !has(1))
                continue;
            SCOPED_TRACE(bits);
            // The limits make the hint long enough to wrap, and the prompt wraps too.
            Open({.prompt = kLongPrompt,
                  .type = tzRVDateTime,
                  .discrete = has(0),
                  .ranges = has(1),
                  .multiple = has(2),
                  .nullable = has(3),
                  .limits = Limits{39083.5, 39447.5}},
                 {.defaults = has(4) ? ValueList{Single(L"")} : ValueList{}});

            const SIZE measured = comkit::SizeOf(*comkit::WindowRect(m_window.get()));
            EXPECT_EQ(Extent().cy, measured.cy);
            ExpectTidy(measured);
            EXPECT_EQ(m_user.IsShown(IDC_DISCRETE_TIME), has(0));
            EXPECT_EQ(m_user.IsShown(IDC_RANGE_SELECT), has(1) && has(2));
            EXPECT_EQ(m_user.IsShown(IDC_SELECTED_VALUES), has(2));
            EXPECT_EQ(m_user.IsShown(IDC_SET_TO_NULL), has(3));
            EXPECT_EQ(m_user.IsShown(IDC_PICK_FROM_DEFAULTS), has(4));

            // The dialog manager passes a mnemonic to a hidden button too, unless it is disabled.
            for (const int button : {IDC_DISCRETE_SELECT, IDC_RANGE_SELECT, IDC_REMOVE,
                                     IDC_RANGE_FROM_INCLUDE, IDC_RANGE_TO_NO_LIMIT})
                EXPECT_TRUE(m_user.IsShown(button) || !m_user.IsEnabled(button)) << button;
        }
    }

    // Each type, with and without values to choose from, shows the value controls of one kind.
    void ExpectEveryKindOfValueControlTidy() {
        enum Shown { Edit = 1, Combo = 2, Date = 4, Time = 8 };
        const struct {
            TzReportVariableValueType type;
            int typed, chosen;
        } kinds[] = {
            {tzRVNumber, Edit, Combo},
            {tzRVCurrency, Edit, Combo},
            {tzRVString, Edit, Combo},
            {tzRVBoolean, Combo, Combo},
            {tzRVDate, Date, Date},
            {tzRVTime, Time, Time},
            {tzRVDateTime, Date | Time, Date | Time},
        };
        const std::pair<Shown, std::array<int, 3>> controls[] = {
            {Edit, {IDC_DISCRETE_EDIT, IDC_RANGE_FROM_EDIT, IDC_RANGE_TO_EDIT}},
            {Combo, {IDC_DISCRETE_COMBO, IDC_RANGE_FROM_COMBO, IDC_RANGE_TO_COMBO}},
            {Date, {IDC_DISCRETE_DATE, IDC_RANGE_FROM_DATE, IDC_RANGE_TO_DATE}},
            {Time, {IDC_DISCRETE_TIME, IDC_RANGE_FROM_TIME, IDC_RANGE_TO_TIME}},
        };
        for (const auto& [type, typed, chosen] : kinds) {
            for (const bool withDefaults : {false, true}) {
                SCOPED_TRACE(testing::Message() << type << (withDefaults ? " with defaults" : ""));
                Open({.prompt = kLongPrompt,
                      .type = type,
                      .ranges = true,
                      .multiple = true,
                      .nullable = true,
                      .limits = Limits{39083.5, 39447.5}},
                     {.defaults = withDefaults ? ValueList{Single(L"")} : ValueList{}});
                ExpectTidy(Extent());
                for (const auto& [kind, ids] : controls) {
                    for (const int id : ids)
                        EXPECT_EQ(m_user.IsShown(id), ((withDefaults ? chosen : typed) & kind) != 0) << id;
                }
            }
        }
    }

    static constexpr const wchar_t* kLongPrompt =
        L"Which of the regions, sales territories and branch offices would you like to see in this report, "
        L"and "
        L"in which order?\nOne more line";
};

using GermanLayout = Layout;
using JapaneseLayout = Layout;

TEST_F(Layout, EveryCombinationOfSectionsIsTidyAndMeasuredBeforehand) {
    ExpectEveryCombinationOfSectionsTidy();
}

TEST_F(Layout, EveryKindOfValueControlIsTidy) {
    ExpectEveryKindOfValueControlTidy();
}

TEST_F(JapaneseLayout, EveryLayoutIsTidyAndMeasuredBeforehand) {
    ExpectEveryCombinationOfSectionsTidy();
    ExpectEveryKindOfValueControlTidy();
}

// A host's text may join its words with tabs, which the labels draw expanded, and so with their own lines.
TEST_F(Layout, TextsAtTheTopHaveRoomForEveryLineThatTheyDraw) {
    std::mt19937 random(17);
    const auto pick = [&](std::initializer_list<const wchar_t*> choices) {
        return std::wstring(choices.begin()[random() % choices.size()]);
    };
    const auto makeWords = [&](int most, auto makeWord) {
        std::wstring text;
        for (int words = 1 + random() % most; words > 0; --words)
            text += makeWord() + (words > 1 ? pick({L" ", L"\t", L"\t\t", L" \t", L"\t ", L"\r\n"}) : L"");
        return text;
    };
    const auto makeLetters = [&] {
        return std::wstring(1 + random() % 9, L"abcdefghijklmnopqrstuvwxyz"[random() % 26]);
    };

    Open({});
    std::optional<std::wstring> smallest;
    for (int round = 0; round < 120; ++round) {
        const std::wstring prompt = makeWords(40, makeLetters);
        // The example of a mask copies its literals, tabs among them.
        const std::wstring mask = makeWords(12, [&] { return pick({L"L", L"LL", L"0", L"00", L"CCC"}); });
        SetParameter({.prompt = prompt, .editMask = mask});
        for (const auto& [label, text] :
             {std::pair(IDC_PROMPT_TEXT, prompt), std::pair(IDC_HINT_TEXT, mask)}) {
            const LONG height = comkit::SizeOf(*comkit::WindowRect(m_user.Item(label))).cy;
            if (height < NeededHeight(label) && (!smallest || text.size() < smallest->size()))
                smallest = text;
        }
    }
    EXPECT_FALSE(smallest) << "cut off: " << testing::PrintToString(*smallest);
}

TEST_F(Layout, UnknownTypeGetsNoValueControl) {
    Open({.type = static_cast<TzReportVariableValueType>(7), .ranges = true, .multiple = true});
    ExpectTidy(Extent());
    for (const int id : {IDC_DISCRETE_EDIT, IDC_DISCRETE_COMBO, IDC_DISCRETE_DATE, IDC_DISCRETE_TIME,
                         IDC_RANGE_FROM_EDIT, IDC_RANGE_TO_TIME})
        EXPECT_FALSE(m_user.IsShown(id)) << id;
}

TEST_F(GermanLayout, PickingFromDefaultsNeedsNoMoreRoom) {
    for (const auto type : {tzRVDate, tzRVTime, tzRVDateTime}) {
        for (const auto& limits : {std::optional<Limits>(), std::optional(Limits{39083.5, 39447.75})}) {
            Open({.type = type, .nullable = true, .limits = limits}, {.defaults = {Single(L"")}});
            const SIZE granted = Extent();
            m_user.Click(IDC_PICK_FROM_DEFAULTS);
            EXPECT_EQ(Extent().cy, granted.cy) << type;
        }
    }
}

TEST_F(Layout, RepeatedLayoutsDoNotDrift) {
    const ParameterInfo first = {.type = tzRVDateTime, .ranges = true};
    const ParameterValues defaults = {.defaults = {Single(L"DateTime( 2007, 3, 9, 1, 2, 3 )")}};
    Open(first, defaults);
    const auto places = Places();
    for (int twice = 0; twice < 2; ++twice) {
        m_user.Click(IDC_PICK_FROM_DEFAULTS);
        m_user.Click(IDC_PICK_FROM_DEFAULTS);
        EXPECT_EQ(Places(), places);
    }
    for (const auto type : {tzRVString, tzRVBoolean, tzRVDate, tzRVTime}) {
        SetParameter(
            {.prompt = L"a\nb\nc", .type = type, .discrete = false, .ranges = true, .multiple = true});
        ExpectTidy(Extent());
    }
    const SIZE largest = Extent();

    SetParameter(first, defaults);
    EXPECT_EQ(Places(), places);
    EXPECT_LT(Extent().cy, largest.cy);
    EXPECT_EQ(comkit::SizeOf(*comkit::WindowRect(m_user.Panel())).cy, largest.cy);
}

// Tab reaches every control that the user can use once before it leaves the panel, and the controls of the
// values in their order: the single value, the range's start and its end, each date before its time of day.
TEST_F(Layout, TabReachesEachControlOnceAndTheValuesInTheirOrder) {
    constexpr int kValueControls[] = {IDC_DISCRETE_EDIT,   IDC_DISCRETE_COMBO,  IDC_DISCRETE_DATE,
                                      IDC_DISCRETE_TIME,   IDC_RANGE_FROM_EDIT, IDC_RANGE_FROM_COMBO,
                                      IDC_RANGE_FROM_DATE, IDC_RANGE_FROM_TIME, IDC_RANGE_TO_EDIT,
                                      IDC_RANGE_TO_COMBO,  IDC_RANGE_TO_DATE,   IDC_RANGE_TO_TIME};
    const auto expectTabOrder = [&](const char* step) {
        SCOPED_TRACE(step);
        const auto object = comkit::Query<IOleInPlaceActiveObject>(m_control);
        std::vector<int> reached;
        while (reached.size() < 64) {
            HWND focus = GetFocus();  // a combo box gives it to its edit child
            while (focus && GetParent(focus) != m_user.Panel())
                focus = GetParent(focus);
            reached.push_back(GetDlgCtrlID(focus));
            MSG tab{};
            tab.hwnd = GetFocus();
            tab.message = WM_KEYDOWN;
            tab.wParam = VK_TAB;
            if (object->TranslateAccelerator(&tab) != S_OK)
                break;
        }
        std::vector<int> usable, values, valuesReached;
        for (HWND child = GetWindow(m_user.Panel(), GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
            if (IsWindowVisible(child) && IsWindowEnabled(child) &&
                (GetWindowLongW(child, GWL_STYLE) & WS_TABSTOP))
                usable.push_back(GetDlgCtrlID(child));
        }
        for (const int id : kValueControls) {
            if (m_user.IsShown(id))
                values.push_back(id);
        }
        std::ranges::copy_if(reached, std::back_inserter(valuesReached),
                             [&](int id) { return std::ranges::count(kValueControls, id) > 0; });
        EXPECT_EQ(valuesReached, values);
        std::ranges::sort(reached);
        std::ranges::sort(usable);
        EXPECT_EQ(reached, usable);
    };
    const ParameterInfo times = {.type = tzRVTime, .ranges = true, .multiple = true};
    const ParameterValues defaults = {.defaults = {Single(L"Time( 1, 2, 3 )")}};

    Open({.type = tzRVDateTime, .ranges = true, .multiple = true});
    expectTabOrder("date and time pickers");
    SetParameter(times, defaults);
    expectTabOrder("time pickers");
    m_user.Click(IDC_PICK_FROM_DEFAULTS);
    expectTabOrder("combo boxes");
    SetParameter({.ranges = true, .multiple = true, .nullable = true});
    expectTabOrder("edit boxes");
}

// Windows gives the handles of destroyed windows to new ones, which a layout must not move by the offsets of
// the old. Wine takes long to hand a handle out again, so the test watches for any use of one.
TEST_F(Layout, ALayoutLeavesTheHandlesOfAClosedWindowAlone) {
    const ParameterInfo everything = {
        .prompt = kLongPrompt, .type = tzRVDateTime, .ranges = true, .multiple = true, .nullable = true};
    Open(everything);
    std::set<HWND> former;
    for (HWND child = GetWindow(m_user.Panel(), GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        former.insert(child);
    Close();

    std::set<HWND> placed;
    g_placed = &placed;
    {
        const ImportRedirect<WatchedGetWindowRect> reading("GetWindowRect", m_dll.Handle());
        const ImportRedirect<WatchedSetWindowPos> moving("SetWindowPos", m_dll.Handle());
        Reopen();
        SetParameter({.type = tzRVNumber, .discrete = false, .ranges = true});
    }
    g_placed = nullptr;
    EXPECT_FALSE(placed.empty());
    for (const HWND window : placed)
        EXPECT_FALSE(former.contains(window) && !IsChild(m_user.Panel(), window)) << window;
}

TEST_F(Layout, ExtentIsMeasuredWithoutAnActiveWindow) {
    const comkit::ComPtr<IOleObject> object = comkit::Query<IOleObject>(m_control);
    SIZEL extent{};
    EXPECT_EQ(object->GetExtent(DVASPECT_ICON, &extent), E_FAIL);
    EXPECT_EQ(object->GetExtent(DVASPECT_CONTENT, nullptr), E_POINTER);

    const SIZE ofTemplate = Extent();
    Open({});
    const SIZE real = Extent();
    EXPECT_LT(real.cy, ofTemplate.cy);

    Close();
    m_window.reset();
    ASSERT_EQ(GetActiveWindow(), nullptr);
    m_control->put_ReportParameter(nullptr);
    EXPECT_EQ(Extent().cy, ofTemplate.cy);

    // The window that is measured goes at once.
    const auto windowsWithoutParent = [] {
        int count = 0;
        for (HWND window = nullptr; (window = FindWindowExW(HWND_MESSAGE, window, nullptr, nullptr));)
            ++count;
        return count;
    };
    const int before = windowsWithoutParent();
    SetParameter({});
    EXPECT_EQ(Extent().cy, real.cy);
    EXPECT_EQ(windowsWithoutParent(), before);
}

TEST_F(Layout, WithoutAParameterNothingIsOffered) {
    Open({.name = L"Region", .prompt = L"Which one?", .ranges = true, .multiple = true, .nullable = true});
    EXPECT_EQ(m_control->put_ReportParameter(nullptr), S_OK);
    for (const auto& [id, place] : Places()) {
        EXPECT_TRUE(id == IDC_PROMPT_NAME || id == IDC_PROMPT_TEXT || id == IDC_HINT_TEXT)
            << id << " is shown";
        EXPECT_EQ(m_user.Text(id), L"") << id;
    }

    // The extent is that of the template, as for a control that never had a parameter.
    SIZEL extent{}, ofTemplate{};
    comkit::Query<IOleObject>(m_control)->GetExtent(DVASPECT_CONTENT, &extent);
    comkit::Query<IOleObject>(m_dll.CreateControl())->GetExtent(DVASPECT_CONTENT, &ofTemplate);
    EXPECT_EQ(std::pair(extent.cx, extent.cy), std::pair(ofTemplate.cx, ofTemplate.cy));
}

TEST_F(Layout, NameSaysWhereTheParameterBelongs) {
    Open({.name = L"Region", .prompt = L"Which one?", .reportName = L"Sales"});
    EXPECT_EQ(m_user.Text(IDC_PROMPT_NAME), L"Region (Sales):");
    EXPECT_EQ(m_user.Text(IDC_PROMPT_TEXT), L"Which one?");
    SetParameter({.name = L"Region"});
    EXPECT_EQ(m_user.Text(IDC_PROMPT_NAME), L"Region");
}

TEST_F(Layout, HintDescribesOneValue) {
    const std::pair<ParameterInfo, const wchar_t*> cases[] = {
        {{.type = tzRVNumber}, L"Please enter a numeric value."},
        {{.type = tzRVNumber, .limits = Limits{1.0, 10.0}},
         L"Please enter a numeric value between 1.000 and 10.000."},
        {{.type = tzRVCurrency, .limits = Limits{L"-1.5", 250.0}},
         L"Please enter a numeric value between -$1.50 and $250."},
        {{.type = tzRVBoolean}, L"Please enter a Boolean value: True or False."},
        {{.type = tzRVDate, .limits = Limits{L"Date( 2007, 3, 9 )", L"Date( 2007, 3 )"}},
         L"Please choose a date between 3/9/2007 and 12/30/1899 (format: M/d/yyyy)."},
        {{.type = tzRVDate}, L"Please choose a date value (format: M/d/yyyy)."},
        {{.type = tzRVTime}, L"Please choose a time value (format: h:mm:ss tt)."},
        {{.type = tzRVTime, .limits = Limits{L"Time( 8, 30, 0 )", L"Time( 17, 0, 5 )"}},
         L"Please choose a time between 8:30:00 AM and 5:00:05 PM (format: h:mm:ss tt)."},
        {{.type = tzRVDateTime},
         L"Please choose a date and time (date format: M/d/yyyy, time format: h:mm:ss tt)."},
        {{.type = tzRVDateTime,
          .limits = Limits{L"DateTime( 2007, 3, 9, 8, 30, 0 )", L"DateTime( 2008, 1, 2, 17, 0, 0 )"}},
         L"Please choose a date and time between 3/9/2007 8:30:00 AM and 1/2/2008 5:00:00 PM (date format: "
         L"M/d/yyyy, time format: h:mm:ss tt)."},
        {{}, L"Please enter a string value."},
        {{.editMask = L"Password"}, L"Please enter a string value."},
        {{.editMask = L"*", .limits = Limits{2.0, 8.0}},
         L"Please enter a string between 2 and 8 characters in length."},
        // Only the password masks in their own case show no example, and a '\' at the end adds nothing.
        {{.editMask = L"password"}, L"Example: p?ssword"},
        {{.editMask = L"9\\"}, L"Example: ?"},
        {{.type = static_cast<TzReportVariableValueType>(7)}, L""},
    };
    // In an example, a '?' stands for any one character that the mask may draw.
    const auto matches = [](const std::wstring& text, std::wstring_view pattern) {
        return text.size() == pattern.size() &&
               std::ranges::equal(text, pattern, [](wchar_t a, wchar_t b) { return b == L'?' || a == b; });
    };
    Reopen();
    for (const auto& [info, hint] : cases) {
        SetParameter(info);
        EXPECT_TRUE(matches(m_user.Text(IDC_HINT_TEXT), hint)) << m_user.Text(IDC_HINT_TEXT);
    }

    // Digits, signs and letters that are easily taken for others are never drawn.
    SetParameter({.editMask = L"C(09#) >L?<A&\\0"});
    EXPECT_TRUE(std::regex_match(
        m_user.Text(IDC_HINT_TEXT),
        std::wregex(
            LR"(Example: [qwertyupadfghjkzxcvbnmQWERTYUPADFGHJKZXCVBNM]\([2346789]{2}[-+2346789]\) )"
            LR"([QWERTYUPADFGHJKZXCVBNM]{2}[qwertyupadfghjkzxcvbnm2346789][qwertyupadfghjkzxcvbnm]0)")))
        << m_user.Text(IDC_HINT_TEXT);
}

TEST_F(Layout, HelpTextSaysHowManyValuesAndHowToGiveThem) {
    comkit::Bstr text;
    EXPECT_EQ(m_control->get_HelpText(text.Put()), S_OK);
    EXPECT_STREQ(text.Text(), L"");
    EXPECT_EQ(m_control->get_HelpText(nullptr), E_POINTER);

    // Whether the parameter takes single values and ranges, whether it has a pick list or defaults to choose
    // from, many values, and editing disallowed. Where kEither stands, the text is the same both ways.
    constexpr int kEither = -1;
    const struct {
        bool discrete, ranges;
        int choices, multiple, locked;
        int id;
    } rows[] = {
        {true, false, 0, 0, kEither, IDS_HELP_VALUE_ENTER},
        {true, false, 0, 1, kEither, IDS_HELP_VALUES_ENTER},
        {true, false, 1, 0, 1, IDS_HELP_VALUE_CHOOSE},
        {true, false, 1, 0, 0, IDS_HELP_VALUE_CHOOSE_OR_ENTER},
        {true, false, 1, 1, 1, IDS_HELP_VALUES_CHOOSE},
        {true, false, 1, 1, 0, IDS_HELP_VALUES_CHOOSE_OR_ENTER},
        {false, true, 0, 0, kEither, IDS_HELP_RANGE_ENTER},
        {false, true, 0, 1, kEither, IDS_HELP_RANGES_ENTER},
        {false, true, 1, 0, 1, IDS_HELP_RANGE_CHOOSE},
        {false, true, 1, 0, 0, IDS_HELP_RANGE_CHOOSE_OR_ENTER},
        {false, true, 1, 1, 1, IDS_HELP_RANGES_CHOOSE},
        {false, true, 1, 1, 0, IDS_HELP_RANGES_CHOOSE_OR_ENTER},
        {true, true, 0, kEither, kEither, IDS_HELP_MIXED_ENTER},
        {true, true, 1, kEither, 1, IDS_HELP_MIXED_CHOOSE},
        {true, true, 1, kEither, 0, IDS_HELP_MIXED_CHOOSE_OR_ENTER},
    };
    const auto either = [](int wanted) {
        return wanted == kEither ? std::vector{false, true} : std::vector{wanted == 1};
    };
    for (const auto& row : rows) {
        const std::wstring expected = LoadText(row.id);
        ASSERT_FALSE(expected.empty()) << row.id;
        for (const bool multiple : either(row.multiple)) {
            for (const bool locked : either(row.locked)) {
                // A pick list counts as much as defaults do.
                for (const bool fromPickList : either(row.choices == 1 ? kEither : 0)) {
                    SCOPED_TRACE(testing::Message()
                                 << row.id << (multiple ? " many" : "") << (locked ? " locked" : "")
                                 << (fromPickList ? " list" : ""));
                    SetParameter({.discrete = row.discrete,
                                  .ranges = row.ranges,
                                  .multiple = multiple,
                                  .disallowEditing = locked,
                                  .pickListName = fromPickList ? L"towns.txt" : L""},
                                 {.defaults = row.choices == 1 && !fromPickList ? ValueList{Single(L"Oslo")}
                                                                                : ValueList{}});
                    EXPECT_EQ(m_control->get_HelpText(text.Put()), S_OK);
                    EXPECT_EQ(std::wstring(text.View()), expected);
                }
            }
        }
    }

    // Booleans are always chosen.
    SetParameter({.type = tzRVBoolean, .discrete = false, .ranges = true, .pickListName = L"towns.txt"});
    EXPECT_EQ(m_control->get_HelpText(text.Put()), S_OK);
    EXPECT_EQ(std::wstring(text.View()), LoadText(IDS_HELP_RANGE_CHOOSE));

    SetParameter({.discrete = false});
    EXPECT_EQ(m_control->get_HelpText(text.Put()), S_OK);
    EXPECT_STREQ(text.Text(), L"");
}

TEST_F(Layout, ParameterSetAgainIsReadAgain) {
    Open({.name = L"Region"});
    m_events.clear();
    m_parameter->info.name = L"Branch";
    m_parameter->info.multiple = true;
    m_control->put_ReportParameter(m_parameter.Get());
    m_control->put_ReportParameter(m_parameter.Get());
    EXPECT_EQ(std::ranges::count(m_events, '+'), 2) << m_events;
    EXPECT_EQ(m_user.Text(IDC_PROMPT_NAME), L"Branch");
    EXPECT_TRUE(m_user.IsShown(IDC_SELECTED_VALUES));
}

TEST_F(Layout, PromptNameIsBoldInEachWindowAndOnlyThen) {
    for (int window = 0; window < 2; ++window) {
        Open({.name = L"Region"});
        const HFONT bold = comkit::FontOf(m_user.Item(IDC_PROMPT_NAME));
        LOGFONTW font{};
        ASSERT_NE(GetObjectW(bold, sizeof font, &font), 0);
        EXPECT_EQ(font.lfWeight, FW_BOLD);
        Close();
        EXPECT_EQ(GetObjectW(bold, sizeof font, &font), 0) << "the font outlives its window";
    }
}

}  // namespace
