// What is left behind after long use, and event sinks that pull the control from under itself.

#include <malloc.h>

#include <functional>

#include <gtest/gtest.h>

#include "comkit/events.h"
#include "comkit/site.h"
#include "prompt/resources/resource.h"
#include "support/host/hostwatch.h"
#include "support/host/loadeddll.h"
#include "support/host/modal.h"
#include "support/texts.h"

namespace {

using comkit::ComPtr;

struct Usage {
    long windows = 0;
    long gdiObjects = 0;
    long heapBytes = 0;
};

long CountWindows(HWND parent) {
    long count = 0;
    for (HWND window = nullptr; (window = FindWindowExW(parent, window, nullptr, nullptr));)
        count += GetWindowThreadProcessId(window, nullptr) == GetCurrentThreadId();
    return count;
}

// The low word of a handle is its place in the table.
long CountGdiObjects() {
    long count = 0;
    for (UINT_PTR place = 1; place <= 0xFFFF; ++place)
        count += GetObjectType(reinterpret_cast<HGDIOBJ>(place)) != 0;
    return count;
}

long CountBytes(HANDLE heap) {
    long bytes = 0;
    for (PROCESS_HEAP_ENTRY entry{}; HeapWalk(heap, &entry);)
        bytes += entry.wFlags & PROCESS_HEAP_ENTRY_BUSY ? entry.cbData : 0;
    return bytes;
}

Usage Measure() {
    return {CountWindows(nullptr) + CountWindows(HWND_MESSAGE), CountGdiObjects(),
            CountBytes(GetProcessHeap()) + CountBytes(reinterpret_cast<HANDLE>(_get_heap_handle()))};
}

// The first rounds fill the system's caches.
Usage Growth(int rounds, const std::function<void()>& round) {
    constexpr int kWarmUpRounds = 5;
    for (int i = 0; i < kWarmUpRounds; ++i)
        round();
    const Usage before = Measure();
    for (int i = 0; i < rounds; ++i)
        round();
    const Usage after = Measure();
    return {after.windows - before.windows, after.gdiObjects - before.gdiObjects,
            after.heapBytes - before.heapBytes};
}

ComPtr<host::Parameter> ManyAmounts() {
    return host::MakeParameter(
        {.name = L"Amounts", .type = tzRVCurrency, .ranges = true, .multiple = true, .pickListName = L"list"},
        {.pickList = {host::Single(L"1.5"), host::Single(L"2000")},
         .current = {host::Single(L"7"), host::Range(L"1", L"2")}});
}

void PromptOnce(const support::LoadedDll& dll) {
    const support::HostWatch watch;
    const auto dialog = dll.CreateDialogObject();
    ComPtr<ITypeInfo> type;
    EXPECT_EQ(dialog->GetTypeInfo(0, LOCALE_USER_DEFAULT, &type), S_OK);
    dialog->put_ReportParameter(ManyAmounts().Get());
    EXPECT_EQ(
        support::RunModal(*dialog.Get(), [](HWND window) { SendMessageW(window, WM_COMMAND, IDOK, 0); }),
        IDOK);
}

TEST(Lifetime, OpeningTheDialogLeavesNothingBehind) {
    constexpr int kRounds = 200;
    const support::LoadedDll dll;
    const Usage growth = Growth(kRounds, [&] { PromptOnce(dll); });
    EXPECT_EQ(growth.windows, 0);
    EXPECT_EQ(growth.gdiObjects, 0);
    EXPECT_LT(growth.heapBytes, kRounds);
}

TEST(Lifetime, UnloadingTheDllFreesItsCaches) {
    constexpr int kRounds = 20;
    // The toolchain's thread library keeps its own small records for the life of the process.
    constexpr int kThreadLibraryBytes = 1024;
    const Usage growth = Growth(kRounds, [] {
        PromptOnce(support::LoadedDll());
        ASSERT_EQ(GetModuleHandleW(L"kestrin.dll"), nullptr);
    });
    EXPECT_EQ(growth.windows, 0);
    EXPECT_EQ(growth.gdiObjects, 0);
    EXPECT_LT(growth.heapBytes, kRounds * kThreadLibraryBytes);
}

// The sink acts on the nth event of a session: opening the window, setting a parameter, selecting an entry,
// and removing one.
class MeddlingSink : public testing::Test {
protected:
    ~MeddlingSink() override { DestroyWindow(frame); }

    // False when the session has fewer events.
    bool RunSession(int nth, const std::function<void()>& meddle) {
        control = dll.CreateControl();
        control->put_ReportParameter(ManyAmounts().Get());
        events.Connect(control.Get(), DIID__IReportPromptInfoCtrlEvents, [&](DISPID, DISPPARAMS&) {
            if (--nth == 0)
                meddle();
        });

        hosted.Attach(control.Get(), frame);
        const HWND panel = GetWindow(frame, GW_CHILD);
        if (nth > 0)
            control->put_ReportParameter(ManyAmounts().Get());
        SendDlgItemMessageW(panel, IDC_DISCRETE_COMBO, CB_SETCURSEL, 0, 0);
        SendMessageW(panel, WM_COMMAND, MAKEWPARAM(IDC_DISCRETE_COMBO, CBN_SELCHANGE), 0);
        SendDlgItemMessageW(panel, IDC_DISCRETE_SELECT, BM_CLICK, 0, 0);
        SendDlgItemMessageW(panel, IDC_SELECTED_VALUES, LB_SETCURSEL, 0, 0);
        SendMessageW(panel, WM_COMMAND, MAKEWPARAM(IDC_SELECTED_VALUES, LBN_DBLCLK), 0);
        events.Disconnect();
        return nth <= 0;
    }

    void ReleaseControl() {
        events.Disconnect();
        hosted.Detach();
        control.Reset();
    }

    support::HostWatch watch;
    support::LoadedDll dll;
    const HWND frame = CreateWindowW(L"STATIC", L"", WS_POPUP | WS_VISIBLE, 0, 0, 600, 400, nullptr, nullptr,
                                     nullptr, nullptr);
    ComPtr<IReportPromptInfoCtrl> control;
    comkit::HostedControl hosted;
    comkit::Subscription events;
};

TEST_F(MeddlingSink, MayReleaseTheControl) {
    int nth = 1;
    for (; RunSession(nth, [&] { ReleaseControl(); }); ++nth) {
        EXPECT_EQ(dll.CanUnloadNow(), S_OK) << "event " << nth;
        EXPECT_EQ(watch.LiveObjects(), 0u) << "event " << nth;
    }
    EXPECT_GT(nth, 6);
}

TEST_F(MeddlingSink, MaySetAnotherParameter) {
    const auto other = host::MakeParameter({.type = tzRVString}, {.current = {host::Single(L"kept")}});
    int nth = 1;
    for (; RunSession(nth, [&] { control->put_ReportParameter(other.Get()); }); ++nth) {
        EXPECT_EQ(control->SaveChanges(), S_OK) << "event " << nth;
        EXPECT_EQ(host::Describe(other->current->items), Texts{L"kept"}) << "event " << nth;
    }
    EXPECT_GT(nth, 6);
}

}  // namespace
