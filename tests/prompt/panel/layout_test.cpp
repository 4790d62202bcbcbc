// What the panel shows, where, and how much room it asks for.

#include <algorithm>
#include <map>
#include <regex>

#include "comkit/automation.h"
#include "comkit/geometry.h"
#include "support/prompt/panel_fixture.h"

using namespace host;

namespace {

class Layout : public PanelFixture {
protected:
    // The places of the visible controls, by id.
    std::map<int, std::array<LONG, 4>> Places() const {
        std::map<int, std::array<LONG, 4>> places;
        for (HWND child = GetWindow(m_user.Panel(), GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
            if (const RECT r = *comkit::ChildRect(child); m_user.IsShown(GetDlgCtrlID(child)))
                places[GetDlgCtrlID(child)] = {r.left, r.top, r.right, r.bottom};
        }
        return places;
    }

    void ExpectTidy(SIZE extent) const {
        constexpr int kMostSlack = 16;
        constexpr int kEtching = 1;  // by which the system lengthens a line
        LONG lowest = 0;
        const auto places = Places();
        for (const auto& [id, a] : places) {
            EXPECT_TRUE(a[0] >= 0 && a[1] >= 0 && a[2] <= extent.cx + kEtching && a[3] <= extent.cy)
                << id << " is cut off";
            for (const auto& [other, b] : places)
                EXPECT_FALSE(id < other && a[0] < b[2] && b[0] < a[2] && a[1] < b[3] && b[1] < a[3])
                    << id << " overlaps " << other;
            lowest = std::max(lowest, a[3]);
        }
        EXPECT_LE(extent.cy - lowest, kMostSlack);
    }
};

using GermanLayout = Layout;

TEST_F(Layout, EveryCombinationOfSectionsIsTidyAndMeasuredBeforehand) {
    for (int bits = 0; bits < 32; ++bits) {
        const auto has = [&](int bit) { return (bits >> bit & 1) != 0; };
        if (!has(0) && !has(1))
            continue;
        SCOPED_TRACE(bits);
        // The limits make the hint long enough to wrap.
        Open({.prompt = L"One line\nand another",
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
        for (const int button : {IDC_DISCRETE_SELECT, IDC_RANGE_SELECT, IDC_REMOVE, IDC_RANGE_FROM_INCLUDE,
                                 IDC_RANGE_TO_NO_LIMIT})
            EXPECT_TRUE(m_user.IsShown(button) || !m_user.IsEnabled(button)) << button;
    }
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
    Open(first);
    const auto places = Places();
    for (const auto type : {tzRVString, tzRVBoolean, tzRVDate, tzRVTime}) {
        SetParameter(
            {.prompt = L"a\nb\nc", .type = type, .discrete = false, .ranges = true, .multiple = true});
        ExpectTidy(Extent());
    }
    const SIZE largest = Extent();

    SetParameter(first);
    EXPECT_EQ(Places(), places);
    EXPECT_LT(Extent().cy, largest.cy);
    EXPECT_EQ(comkit::SizeOf(*comkit::WindowRect(m_user.Panel())).cy, largest.cy);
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
        {{.type = tzRVCurrency, .limits = Limits{L"-1.5", 250.0}},
         L"Please enter a numeric value between -$1.50 and $250."},
        {{.type = tzRVBoolean}, L"Please enter a Boolean value: True or False."},
        {{.type = tzRVDate, .limits = Limits{L"Date( 2007, 3, 9 )", L"Date( 2007, 3 )"}},
         L"Please choose a date between 3/9/2007 and 12/30/1899 (format: M/d/yyyy)."},
        {{.type = tzRVDateTime},
         L"Please choose a date and time (date format: M/d/yyyy, time format: h:mm:ss tt)."},
        {{.editMask = L"*", .limits = Limits{2.0, 8.0}},
         L"Please enter a string between 2 and 8 characters in length."},
        {{.type = static_cast<TzReportVariableValueType>(7)}, L""},
    };
    Reopen();
    for (const auto& [info, hint] : cases) {
        SetParameter(info);
        EXPECT_EQ(m_user.Text(IDC_HINT_TEXT), hint);
    }

    SetParameter({.editMask = L"(09#) >L?<A&\\0"});
    EXPECT_TRUE(std::regex_match(m_user.Text(IDC_HINT_TEXT),
                                 std::wregex(LR"(Example: \([2-9]{2}[-+2-9]\) [A-Z]{2}[a-z2-9][a-z]0)")));
}

TEST_F(Layout, HelpTextSaysHowManyValuesAndHowToGiveThem) {
    const std::tuple<ParameterInfo, const wchar_t*, const wchar_t*> cases[] = {
        {{.disallowEditing = true}, L"a single value for", L"\nEnter the"},
        {{.multiple = true, .disallowEditing = true, .pickListName = L"x"},
         L"more values for",
         L"\nChoose a"},
        {{.type = tzRVBoolean, .discrete = false, .ranges = true, .pickListName = L"x"},
         L"a single range",
         L"\nChoose a"},
        {{.discrete = false, .ranges = true, .multiple = true}, L"more ranges", L"\nEnter a"},
        {{.ranges = true, .pickListName = L"x"}, L"including ranges", L"\nChoose or enter"},
    };
    comkit::Bstr text;
    for (const auto& [info, howMany, how] : cases) {
        SetParameter(info);
        EXPECT_EQ(m_control->get_HelpText(text.Put()), S_OK);
        EXPECT_TRUE(text.View().find(howMany) < text.View().find(how) &&
                    text.View().find(how) != std::wstring::npos)
            << text.Text();
    }

    SetParameter({.discrete = false});
    EXPECT_EQ(m_control->get_HelpText(text.Put()), S_OK);
    EXPECT_STREQ(text.Text(), L"");
    EXPECT_EQ(m_control->get_HelpText(nullptr), E_POINTER);
}

}  // namespace
