// The dialog templates as the user's locale loads them, measured in the font that they get there.

#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <cstdlib>
#include <cwctype>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "comkit/gdi.h"
#include "comkit/geometry.h"
#include "languages.h"
#include "morlund/base/owner.h"
#include "prompt/resources/resource.h"

namespace {

using OwnedWindow = MorlundS301::Owner<HWND, DestroyWindow>;

// A snapshot: the place and the text are read once, on construction, and do not follow later
// changes to the window.
struct Control {
    explicit Control(HWND control)
        : window(control), id(GetDlgCtrlID(control)), rect(*comkit::ChildRect(control)) {
        wchar_t buffer[256] = {};
        GetWindowTextW(control, buffer, std::size(buffer));
        text = buffer;
    }

    // Asks the control itself what it is. Any one of the given bits is enough, so a combined code
    // means "one of these kinds".
    bool Is(UINT dialogCode) const { return SendMessageW(window, WM_GETDLGCODE, 0, 0) & dialogCode; }
    bool IsPushButton() const { return Is(DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON); }

    // These get their texts and their places at run time.
    bool IsPlaceholder() const {
        return std::set{IDC_HELP_TEXT, IDC_PROMPT_NAME, IDC_PROMPT_TEXT, IDC_HINT_TEXT}.contains(id);
    }
    // Edit boxes, lists and pickers answer with neither code, so their contents do not count as
    // captions.
    bool HasCaption() const { return Is(DLGC_STATIC | DLGC_BUTTON) && !text.empty() && !IsPlaceholder(); }

    // The caption on one line, with the frame or the check mark that goes with it.
    SIZE RoomNeeded() const {
        // The width depends on the font, so the control's own has to be selected before measuring.
        const comkit::WindowDC dc(window, comkit::FontOf(window));
        RECT room = {};
        // DT_CALCRECT only enlarges the rectangle and draws nothing. The ampersand of a mnemonic
        // adds no width, as DrawTextW takes it for a prefix.
        DrawTextW(dc.Get(), text.c_str(), -1, &room, DT_CALCRECT | DT_SINGLELINE);
        // InflateRect() grows both sides, so with edges of 2 pixels a push button needs 8 more in
        // width and 4 in height.
        if (IsPushButton())
            InflateRect(&room, 2 * GetSystemMetrics(SM_CXEDGE), GetSystemMetrics(SM_CYEDGE));
        else if (Is(DLGC_BUTTON))
            room.right += GetSystemMetrics(SM_CXMENUCHECK) + 3 * GetSystemMetrics(SM_CXEDGE);
        return comkit::SizeOf(room);
    }

    HWND window;
    int id;
    RECT rect;
    std::wstring text;
};

std::vector<Control> ControlsOf(HWND dialog) {
    std::vector<Control> controls;
    // Walks the children from the top of the z-order, which in a dialog is the tab order. The test
    // of the control kinds relies on that.
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        controls.emplace_back(child);
    return controls;
}

class UsersLanguage : public testing::Test {
protected:
    void SetUp() override {
        // The date picker class has to be registered first, or a template that uses it cannot be
        // created.
        const INITCOMMONCONTROLSEX pickers = {sizeof pickers, ICC_DATE_CLASSES};
        ASSERT_TRUE(InitCommonControlsEx(&pickers));
        m_dialog.reset(CreateDialogW(nullptr, MAKEINTRESOURCEW(IDD_PROMPT_DIALOG), nullptr, nullptr));
        m_frame.reset(
            CreateWindowW(L"STATIC", L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr));
        m_panel.reset(CreateDialogW(nullptr, MAKEINTRESOURCEW(IDD_PROMPT_PANEL), m_frame.get(), nullptr));
        ASSERT_TRUE(m_dialog && m_panel);
    }

    OwnedWindow m_dialog;
    // Declared before the panel, so it is destroyed after it. The other way round, the frame would
    // take its child along and the panel's owner would be left with a dead handle.
    OwnedWindow m_frame;
    OwnedWindow m_panel;
};

TEST_F(UsersLanguage, IsTheOneThatIsLoaded) {
    std::wstring locale = _wgetenv(L"KESTRIN_LOCALE");
    // Turns a name such as de_DE into de-DE, the form that LocaleNameToLCID() takes. The variable
    // has to be set, with the two codes at these places.
    locale = locale.substr(0, 2) + L'-' + locale.substr(3, 2);
    const LANGID user = LANGIDFROMLCID(LocaleNameToLCID(locale.c_str(), 0));
    // An entry matches as the exact language or as the primary one alone, so a table entry for
    // plain German serves each German locale.
    const auto* language = std::ranges::find_if(
        kLanguages, [&](LANGID candidate) { return candidate == user || candidate == PRIMARYLANGID(user); });
    ASSERT_NE(language, std::end(kLanguages));

    const wchar_t* panel = MAKEINTRESOURCEW(IDD_PROMPT_PANEL);
    // The first call lets Windows choose the language and the second names it; equal handles mean
    // that both found the same template.
    EXPECT_EQ(FindResourceW(nullptr, panel, RT_DIALOG),
              FindResourceExW(nullptr, RT_DIALOG, panel, *language));
}

TEST_F(UsersLanguage, CutsNoCaptionOff) {
    for (HWND dialog : {m_dialog.get(), m_panel.get()}) {
        RECT client;
        GetClientRect(dialog, &client);
        for (const Control& control : ControlsOf(dialog)) {
            if (!control.HasCaption())
                continue;
            SCOPED_TRACE(control.id);
            const SIZE needed = control.RoomNeeded();
            EXPECT_LE(needed.cx, comkit::SizeOf(control.rect).cx);
            EXPECT_LE(needed.cy, comkit::SizeOf(control.rect).cy);
            EXPECT_LE(control.rect.right, client.right);
        }
    }
}

TEST_F(UsersLanguage, LetsNoCaptionOverlapAControl) {
    for (HWND dialog : {m_dialog.get(), m_panel.get()}) {
        const std::vector<Control> controls = ControlsOf(dialog);
        for (const Control& control : controls) {
            for (const Control& other : controls) {
                // Placeholders are passed over on both sides, since their places in the template
                // are not final. The comparison of ids also keeps a control from being checked
                // against itself.
                if (!control.HasCaption() || other.IsPlaceholder() || other.id == control.id)
                    continue;
                RECT overlap;
                EXPECT_FALSE(IntersectRect(&overlap, &control.rect, &other.rect))
                    << control.id << " overlaps " << other.id;
            }
        }
    }
}

// The panel shows a value in the control of one kind, so each place for a value holds a control of every
// kind, one after another in the tab order, at the place and in the width of its edit box.
TEST_F(UsersLanguage, GivesEachPlaceForAValueAControlOfEveryKind) {
    const auto kindOf = [](const Control& control) -> std::wstring {
        wchar_t name[64] = {};
        GetClassNameW(control.window, name, std::size(name));
        // DTS_TIMEFORMAT consists of several bits and shares one with DTS_UPDOWN, so the whole
        // value is compared; a date picker with arrows would otherwise pass for a time picker.
        const bool timeOfDay = (GetWindowLongW(control.window, GWL_STYLE) & DTS_TIMEFORMAT) == DTS_TIMEFORMAT;
        return std::wstring(name) == DATETIMEPICK_CLASSW ? (timeOfDay ? L"time" : L"date") : name;
    };
    const std::vector<Control> controls = ControlsOf(m_panel.get());
    int places = 0;
    for (auto edit = controls.begin(); edit != controls.end(); ++edit) {
        if (kindOf(*edit) != L"Edit")
            continue;
        SCOPED_TRACE(edit->id);
        ++places;
        std::vector<std::wstring> kinds;
        // Starts at the edit box and goes on while the upper left corner stays the same, so a
        // control that is out of place ends the run early and shows up as a missing kind.
        for (auto control = edit; control != controls.end() && control->rect.left == edit->rect.left &&
                                  control->rect.top == edit->rect.top;
             ++control) {
            EXPECT_EQ(comkit::SizeOf(control->rect).cx, comkit::SizeOf(edit->rect).cx) << control->id;
            EXPECT_TRUE(GetWindowLongW(control->window, GWL_STYLE) & WS_TABSTOP) << control->id;
            kinds.push_back(kindOf(*control));
        }
        EXPECT_EQ(kinds, (std::vector<std::wstring>{L"Edit", L"ComboBox", L"date", L"time"}));
    }
    // Also keeps the test from passing when no edit box was found at all.
    EXPECT_EQ(places, 3);
}

TEST_F(UsersLanguage, GivesEachCaptionOfThePanelItsOwnMnemonic) {
    std::set<wchar_t> taken;
    for (const Control& control : ControlsOf(m_panel.get())) {
        if (!control.HasCaption())
            continue;
        SCOPED_TRACE(control.id);
        // Has to hold before the next line, which takes the character after the ampersand without
        // checking that there is one.
        ASSERT_EQ(std::ranges::count(control.text, L'&'), 1);
        // Upper case, because Alt+f and Alt+F are the same key: "&From" and "of&f" would clash.
        const wchar_t mnemonic = std::towupper(control.text[control.text.find(L'&') + 1]);
        EXPECT_TRUE(mnemonic >= L'A' && mnemonic <= L'Z') << "not a key of every keyboard";
        EXPECT_TRUE(taken.insert(mnemonic).second) << "taken already";
    }
    // Each insertion was checked to be new, so this is also the number of captions with a
    // mnemonic.
    EXPECT_EQ(taken.size(), 13u);

    // OK and Cancel share the keyboard with the panel, and have Enter and Escape.
    for (const Control& control : ControlsOf(m_dialog.get()))
        EXPECT_EQ(control.text.find(L'&'), std::wstring::npos);
}

}  // namespace
