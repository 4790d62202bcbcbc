/*
 * Runs the prompt dialog modally as a report host would and acts as its user from inside the modal
 * loop. A test gives the dialog a parameter with Give(), then passes Run() a function that gets
 * the dialog's window, types and clicks there. Run() returns the button that closed the dialog, or
 * kLeftOpen if the user function left it open. Saved() then reads the host's parameter, which
 * shows whether anything was written back.
 */
#include <gtest/gtest.h>

#include "comkit/automation.h"
#include "comkit/gdi.h"
#include "comkit/geometry.h"
#include "prompt/resources/resource.h"
#include "support/host/hostwatch.h"
#include "support/host/loadeddll.h"
#include "support/host/modal.h"
#include "support/import_redirect.h"
#include "support/message_boxes.h"
#include "support/no_memory.h"
#include "support/prompt/panel_user.h"
#include "support/texts.h"
#include "support/user_input.h"

namespace {

using comkit::ChildRect;
using comkit::ComPtr;
using host::Single;

PanelUser PanelOf(HWND dialog) {
    return PanelUser(GetDlgItem(dialog, IDC_PANEL_CONTAINER));
}

// Sent, not posted, so the dialog has dealt with the click by the time this returns and the caller
// can check the outcome at once.
void Click(HWND dialog, int button) {
    SendDlgItemMessageW(dialog, button, BM_CLICK, 0, 0);
}

// Takes the way through the dialog manager that the modal loop gives a key.
void SendKey(HWND dialog, UINT message, WPARAM key) {
    // Tab, Enter, Escape and mnemonics are handled by IsDialogMessageW; sent straight to the
    // control with the focus, they would not move the focus or press a button.
    MSG input{GetFocus(), message, key, 0, 0, {}};
    EXPECT_TRUE(IsDialogMessageW(dialog, &input));
}

HWND WINAPI RefuseContainer(DWORD extendedStyle, const wchar_t* className, const wchar_t* text, DWORD style,
                            int x, int y, int width, int height, HWND parent, HMENU id, HINSTANCE instance,
                            void* parameter) {
    // For a child window the menu argument carries the control's id. Windows other than the
    // container are created as usual.
    if (reinterpret_cast<UINT_PTR>(id) == IDC_PANEL_CONTAINER)
        return nullptr;
    return ImportRedirect<RefuseContainer>::real(extendedStyle, className, text, style, x, y, width, height,
                                                 parent, id, instance, parameter);
}

HWND WINAPI RefusePanelWindow(HINSTANCE instance, const wchar_t* templateName, HWND parent, DLGPROC procedure,
                              LPARAM parameter) {
    // MAKEINTRESOURCEW packs the number into the pointer itself, so the pointers are compared;
    // reading the name as a string would fail.
    if (templateName == MAKEINTRESOURCEW(IDD_PROMPT_PANEL))
        return nullptr;
    return ImportRedirect<RefusePanelWindow>::real(instance, templateName, parent, procedure, parameter);
}

// Whether a window of the thread was shown, and then ended.
bool g_shown = false;

BOOL CALLBACK EndWindow(HWND window, LPARAM) {
    // TRUE goes on with the enumeration, so one hidden window does not keep the others from being
    // looked at.
    if (!IsWindowVisible(window))
        return TRUE;
    g_shown = true;
    // Ends the modal loop, so that DoModal returns and the test fails instead of hanging.
    EndDialog(window, IDCANCEL);
    return TRUE;
}

void CALLBACK EndWhatIsShown(HWND, UINT, UINT_PTR, DWORD) {
    EnumThreadWindows(GetCurrentThreadId(), EndWindow, 0);
}

class Dialog : public testing::Test {
protected:
    // Each call makes a new parameter, and from then on Saved() reads that one. The ASSERT leaves
    // this function but not the test that called it.
    void Give(host::ParameterInfo info, host::ParameterValues values = {}) {
        parameter = host::MakeParameter(std::move(info), std::move(values));
        ASSERT_EQ(prompt->put_ReportParameter(parameter.Get()), S_OK);
    }

    LONG Run(std::function<void(HWND)> user, HWND owner = nullptr) {
        return support::RunModal(*prompt.Get(), std::move(user), owner);
    }

    Texts Saved() const { return host::Describe(parameter->current->items); }

    // Runs the dialog while the DLL's calls of `function` go to `Refusal`.
    template <auto Refusal>
    LONG RunRefusing(const char* function, std::function<void(HWND)> user) {
        // The redirection ends with this object, after Run() has returned, so a later Run()
        // reaches the real function again.
        const ImportRedirect<Refusal> refusal(function, dll.Handle());
        return Run(std::move(user));
    }

    // The order counts: prompt is made by dll and therefore follows it. Members are destroyed from
    // the last to the first, so both COM pointers are released before the objects for the DLL and
    // the watch.
    support::HostWatch watch;
    support::LoadedDll dll;
    MessageBoxRecorder boxes;
    ComPtr<IReportPromptInfoDlg> prompt = dll.CreateDialogObject();
    ComPtr<host::Parameter> parameter;
};

TEST_F(Dialog, UserCanTypeAtOnceAndEnterSaves) {
    Give({.name = L"City"}, {.current = {Single(L"Bergen")}});
    const HWND owner = CreateWindowW(L"STATIC", L"", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr, nullptr,
                                     nullptr, nullptr);
    const auto user = [&](HWND dialog) {
        EXPECT_EQ(WindowText(dialog), L"Set parameter values");
        EXPECT_EQ(GetWindow(dialog, GW_OWNER), owner);
        EXPECT_FALSE(IsWindowEnabled(owner));
        // Types into whatever has the focus. That Oslo is saved and not mixed with Bergen shows
        // that the edit had the focus and its old text was selected.
        TypeText(GetFocus(), L"Oslo");
        SendKey(dialog, WM_KEYDOWN, VK_RETURN);
    };
    EXPECT_EQ(Run(user, owner), IDOK);
    EXPECT_EQ(Saved(), Texts{L"Oslo"});
    // A modal dialog disables its owner and has to enable it again, or the host's window would
    // stay dead.
    EXPECT_TRUE(IsWindowEnabled(owner));
    DestroyWindow(owner);
}

TEST_F(Dialog, RefusedValueKeepsItOpenUntilTheValueIsMended) {
    // The range is 1 to 10 with its ends included: 11 brings up one message box and leaves the
    // dialog open, while 10 is saved.
    Give({.type = tzRVNumber, .limits = host::Limits{1.0, 10.0}}, {.current = {Single(L"5")}});
    const auto enterTooMuch = [&](HWND dialog) {
        PanelOf(dialog).Enter(IDC_DISCRETE_EDIT, L"11");
        Click(dialog, IDOK);
        EXPECT_EQ(boxes.Take().size(), 1u);
    };
    EXPECT_EQ(Run(enterTooMuch), support::ModalUser::kLeftOpen);
    EXPECT_EQ(Saved(), Texts{L"5"});

    const auto mend = [&](HWND dialog) {
        // Goes through the refusal again in the same run, so the correction is made in a dialog
        // that has already refused once.
        enterTooMuch(dialog);
        PanelOf(dialog).Enter(IDC_DISCRETE_EDIT, L"10");
        Click(dialog, IDOK);
    };
    EXPECT_EQ(Run(mend), IDOK);
    EXPECT_EQ(Saved(), Texts{L"10"});
}

// As in the panel alone: the pickers stand for the host's value, whatever they would write.
TEST_F(Dialog, UntouchedOkSavesTheHostsDateAsItCameOrRefusesIt) {
    Give({.type = tzRVDate}, {.current = {Single(L"Date( 2007, 03, 09 )", L"Friday")}});
    EXPECT_EQ(Run([](HWND dialog) { Click(dialog, IDOK); }), IDOK);
    // A cast to a reference throws if the saved item is not a single value, so the next lines
    // cannot read something else.
    const auto& saved = dynamic_cast<const host::SingleValue&>(*parameter->current->items.at(0).Get());
    EXPECT_EQ(saved.text, L"Date( 2007, 03, 09 )");
    EXPECT_EQ(saved.description, L"Friday");

    // 67560 is 65536 + 2024, which sixteen bits would turn into the year 2024. The value has to be
    // refused and left as it is.
    Give({.type = tzRVDate}, {.current = {Single(L"Date( 67560, 3, 9 )")}});
    const auto pressOk = [&](HWND dialog) {
        Click(dialog, IDOK);
        EXPECT_EQ(boxes.TakeTexts(), Texts{L"Date values must be of the form Date( year, month, day )."});
    };
    EXPECT_EQ(Run(pressOk), support::ModalUser::kLeftOpen);
    EXPECT_EQ(Saved(), Texts{L"Date( 67560, 3, 9 )"});
}

TEST_F(Dialog, CancelAndEscapeSaveNothing) {
    Give({}, {.current = {Single(L"old")}});
    const std::function<void(HWND)> ways[] = {[](HWND dialog) { Click(dialog, IDCANCEL); },
                                              [](HWND dialog) { SendKey(dialog, WM_KEYDOWN, VK_ESCAPE); }};
    for (const auto& leave : ways) {
        const auto user = [&](HWND dialog) {
            // On the second way this also shows that the text typed before the first cancel was
            // not kept.
            EXPECT_EQ(WindowText(GetFocus()), L"old");
            PanelOf(dialog).Enter(IDC_DISCRETE_EDIT, L"new");
            leave(dialog);
        };
        EXPECT_EQ(Run(user), IDCANCEL);
        EXPECT_EQ(Saved(), Texts{L"old"});
    }
}

TEST_F(Dialog, OkIsEnabledWhileTheListHasAnEntryEachTimeItIsShown) {
    Give({.multiple = true});
    std::vector<std::pair<LONG, LONG>> sizes;
    const auto user = [&](HWND dialog) {
        const HWND ok = GetDlgItem(dialog, IDOK);
        // Several values may be chosen but none is yet. OK follows the list, on after the first
        // entry and off again once it is removed.
        EXPECT_FALSE(IsWindowEnabled(ok));
        TypeText(GetFocus(), L"a");
        PanelOf(dialog).Click(IDC_DISCRETE_SELECT);
        EXPECT_TRUE(IsWindowEnabled(ok));
        PanelOf(dialog).Click(IDC_REMOVE);
        EXPECT_FALSE(IsWindowEnabled(ok));

        const SIZE size = comkit::SizeOf(*comkit::WindowRect(dialog));
        sizes.emplace_back(size.cx, size.cy);
        Click(dialog, IDCANCEL);
    };
    ASSERT_EQ(Run(user), IDCANCEL);
    // The same object is shown a second time. It has to start with OK disabled again and with the
    // same size, so the layout must not build on the one before.
    ASSERT_EQ(Run(user), IDCANCEL);
    EXPECT_EQ(sizes[0], sizes[1]);
}

// A dialog that cannot set itself up is not shown half made, and the host learns why.
TEST_F(Dialog, DialogThatCannotBeSetUpIsNotShown) {
    dll.ThrowOnce();
    Give({}, {.current = {Single(L"old")}});
    g_shown = false;
    // A rescue for the case that the dialog does appear: after half a second whatever is visible
    // is ended and g_shown records it. Without a window the timer gets a new id, which KillTimer
    // needs.
    const UINT_PTR timer = SetTimer(nullptr, 0, 500, EndWhatIsShown);
    HRESULT result = S_OK;
    {
        // Memory is refused to the DLL inside this block alone. The result is declared outside so
        // that it can be checked once memory is back.
        const NoMemory none(0, dll.Handle());
        LONG button = 0;
        result = prompt->DoModal(0, &button);
    }
    KillTimer(nullptr, timer);
    EXPECT_EQ(result, E_OUTOFMEMORY);
    EXPECT_FALSE(g_shown);
    EXPECT_EQ(Saved(), Texts{L"old"});
}

TEST_F(Dialog, NullCanBeGivenWithAnEmptyList) {
    Give({.multiple = true, .nullable = true});
    const auto user = [&](HWND dialog) {
        PanelOf(dialog).Click(IDC_SET_TO_NULL);
        // An empty list disables OK, but null is a complete answer without any entry.
        EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, IDOK)));
        Click(dialog, IDOK);
    };
    EXPECT_EQ(Run(user), IDOK);
    EXPECT_EQ(Saved(), Texts{L"NULL"});
}

TEST_F(Dialog, TabAndMnemonicsCrossThePanelsEdge) {
    Give({.nullable = true});
    Run([&](HWND dialog) {
        // The focus starts in the edit. The six stops leave the panel, pass OK and Cancel and come
        // round into the panel again, ending on OK.
        for (const int expected :
             {IDC_SET_TO_NULL, IDOK, IDCANCEL, IDC_DISCRETE_EDIT, IDC_SET_TO_NULL, IDOK}) {
            SendKey(dialog, WM_KEYDOWN, VK_TAB);
            EXPECT_EQ(GetDlgCtrlID(GetFocus()), expected);
        }
        // The focus is on OK, outside the panel, and Alt+N still has to reach the panel's null
        // button.
        SendKey(dialog, WM_SYSCHAR, L'n');
        Click(dialog, IDOK);
    });
    EXPECT_EQ(Saved(), Texts{L"NULL"});
}

TEST_F(Dialog, EnterPressesThePanelsButtonThatHasTheFocus) {
    Give({.multiple = true});
    Run([&](HWND dialog) {
        TypeText(GetFocus(), L"a");
        SendKey(dialog, WM_KEYDOWN, VK_TAB);
        // Tab has moved the focus to the button that adds the value. Enter must press that one and
        // not the dialog's default button, or the list would stay empty and there would be nothing
        // to save.
        SendKey(dialog, WM_KEYDOWN, VK_RETURN);
        Click(dialog, IDOK);
    });
    EXPECT_EQ(Saved(), Texts{L"a"});
}

TEST_F(Dialog, HelpTextPanelAndButtonsAreStackedWithinEqualMargins) {
    Give({.ranges = true, .multiple = true}, {.defaults = {Single(L"a")}});
    Run([&](HWND dialog) {
        const HWND label = GetDlgItem(dialog, IDC_HELP_TEXT);
        const RECT help = *ChildRect(label);
        const RECT panel = *ChildRect(GetDlgItem(dialog, IDC_PANEL_CONTAINER));
        const RECT ok = *ChildRect(GetDlgItem(dialog, IDOK));
        const RECT cancel = *ChildRect(GetDlgItem(dialog, IDCANCEL));
        RECT client;
        GetClientRect(dialog, &client);

        const std::wstring text = WindowText(label);
        EXPECT_NE(text, L"");
        // The label is exactly as high as its text needs at the panel's width.
        EXPECT_EQ(comkit::SizeOf(help).cy,
                  comkit::MeasureLabelText(label, text.c_str(), comkit::SizeOf(panel).cx).cy);
        const int lineHeight = comkit::MeasureLabelText(label, L"x", 100).cy;
        EXPECT_GT(comkit::SizeOf(help).cy, 2 * lineHeight) << "the two sentences wrap at the panel's width";
        EXPECT_LE(help.right, panel.right);
        EXPECT_EQ(panel.left, help.left);
        // The top margin is the measure for the gaps between help text, panel and buttons too.
        EXPECT_EQ(panel.top - help.bottom, help.top);
        EXPECT_EQ(ok.top - panel.bottom, help.top);
        EXPECT_EQ(cancel.top, ok.top);
        EXPECT_EQ(cancel.right, panel.right);
        // The right margin may differ from the left one by a pixel.
        EXPECT_NEAR(client.right - panel.right, panel.left, 1);
        EXPECT_GT(client.bottom, ok.bottom);

        const RECT list = *ChildRect(PanelOf(dialog).Item(IDC_SELECTED_VALUES));
        // ChildRect measures from the parent's corner, here the panel's, so the list's bottom is
        // compared with the panel's height.
        EXPECT_LE(list.bottom, comkit::SizeOf(panel).cy);
    });
}

TEST_F(Dialog, WithoutAParameterOnlyCancelClosesIt) {
    EXPECT_EQ(Run([](HWND dialog) { Click(dialog, IDOK); }), support::ModalUser::kLeftOpen);

    const support::ModalUser user([](HWND dialog) { Click(dialog, IDCANCEL); });
    // Called directly because this host passes no place for the button; DoModal has to succeed all
    // the same.
    EXPECT_EQ(prompt->DoModal(0, nullptr), S_OK);
}

// Without the container or the panel's window, the dialog keeps the buttons where the template has them.
TEST_F(Dialog, WithoutThePanelsWindowOnlyCancelClosesIt) {
    Give({}, {.current = {Single(L"old")}});
    const auto user = [&](HWND dialog) {
        const HWND container = GetDlgItem(dialog, IDC_PANEL_CONTAINER);
        // GetWindow gives null for a missing window as well as for one without children, so the
        // same check serves both refusals.
        EXPECT_EQ(GetWindow(container, GW_CHILD), nullptr);
        EXPECT_EQ(ChildRect(GetDlgItem(dialog, IDOK))->top,
                  ChildRect(GetDlgItem(dialog, IDC_HELP_TEXT))->top);
        Click(dialog, IDOK);
    };
    EXPECT_EQ(RunRefusing<RefuseContainer>("CreateWindowExW", user), support::ModalUser::kLeftOpen);
    EXPECT_EQ(RunRefusing<RefusePanelWindow>("CreateDialogParamW", user), support::ModalUser::kLeftOpen);
    EXPECT_EQ(Saved(), Texts{L"old"});

    // With the real functions back, the same object shows its panel and OK works: the failed runs
    // have left nothing behind.
    EXPECT_EQ(Run([](HWND dialog) { Click(dialog, IDOK); }), IDOK);
    EXPECT_EQ(Saved(), Texts{L"old"});
}

TEST_F(Dialog, HostMayCallBackWhileItIsShown) {
    Give({});
    const auto user = [&](HWND dialog) {
        LONG second = 0;
        EXPECT_EQ(prompt->DoModal(0, &second), S_OK);
        // A second DoModal while the dialog is open succeeds at once and sets the button to -1,
        // replacing the 0.
        EXPECT_EQ(second, -1);
        // Lets go of the test's reference in the middle of the modal loop. The dialog has to keep
        // itself alive until it has saved and closed.
        prompt.Reset();
        TypeText(GetFocus(), L"still here");
        Click(dialog, IDOK);
    };
    EXPECT_EQ(Run(user), IDOK);
    EXPECT_EQ(Saved(), Texts{L"still here"});
    // S_OK means that the DLL counts no living object, so the reference held during the loop was
    // given back.
    EXPECT_EQ(dll.CanUnloadNow(), S_OK);
}

TEST_F(Dialog, ValidatesWithoutBeingShown) {
    VARIANT_BOOL valid = VARIANT_TRUE;
    // No parameter has been given yet, so there is nothing to validate against.
    EXPECT_EQ(prompt->ValidateParameter(&valid), E_FAIL);

    Give({.editMask = L"000"});
    LONG position = -1;
    comkit::Bstr error;
    EXPECT_EQ(prompt->ValidateValue(comkit::Bstr(L"1x3").Get(), &position, error.Put(), &valid), S_OK);
    EXPECT_EQ(valid, VARIANT_FALSE);
    // Positions count from zero, so the x in 1x3 is at 1. A value that does not fit is a result
    // and not a failure of the call, hence S_OK above.
    EXPECT_EQ(position, 1);
    EXPECT_NE(error.View(), L"");
}

}  // namespace
