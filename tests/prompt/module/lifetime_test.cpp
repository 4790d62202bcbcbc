// What is left behind after long use, and event sinks that pull the control from under itself.

#include <malloc.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <thread>

#include <gtest/gtest.h>

#include "comkit/automation.h"
#include "comkit/events.h"
#include "comkit/site.h"
#include "prompt/resources/resource.h"
#include "support/host/hostwatch.h"
#include "support/host/loadeddll.h"
#include "support/host/modal.h"
#include "support/import_redirect.h"
#include "support/latch.h"
#include "support/texts.h"

namespace {

using comkit::ComPtr;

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

// A guarded heap holds back the blocks freed last, and lists them as in use. Equal ones take their place.
void FlushFreedBlocks(HANDLE heap) {
    constexpr int kMoreThanAreHeldBack = 4096;
    for (int i = 0; i < kMoreThanAreHeldBack; ++i)
        HeapFree(heap, 0, HeapAlloc(heap, 0, 1));
}

long CountBytes(HANDLE heap) {
    FlushFreedBlocks(heap);
    long bytes = 0;
    for (PROCESS_HEAP_ENTRY entry{}; HeapWalk(heap, &entry);)
        bytes += entry.wFlags & PROCESS_HEAP_ENTRY_BUSY ? entry.cbData : 0;
    return bytes;
}

// Handles are multiples of four, and the lowest free one is given out first.
constexpr UINT_PTR kFarBeyondAnyInUse = 0x1000;

// The test program's own thread library gives a mutex an event the first time that two threads meet at it,
// and keeps it as long as the mutex, so when that happens depends on the machine's load. Such events are the
// program's, not the DLL's, and are not counted.
class OwnEvents {
public:
    OwnEvents() : m_wide("CreateEventW"), m_narrow("CreateEventA") {}

    static bool IsOne(UINT_PTR handle) { return s_made[handle / 4]; }

private:
    static void Note(HANDLE handle) {
        if (const auto place = reinterpret_cast<UINT_PTR>(handle); place < kFarBeyondAnyInUse)
            s_made[place / 4] = true;
    }
    static HANDLE WINAPI CreateWide(SECURITY_ATTRIBUTES* security, BOOL manual, BOOL initial,
                                    const wchar_t* name) {
        const HANDLE event = ImportRedirect<CreateWide>::real(security, manual, initial, name);
        Note(event);
        return event;
    }
    static HANDLE WINAPI CreateNarrow(SECURITY_ATTRIBUTES* security, BOOL manual, BOOL initial,
                                      const char* name) {
        const HANDLE event = ImportRedirect<CreateNarrow>::real(security, manual, initial, name);
        Note(event);
        return event;
    }

    // Without memory of its own, so that the heap's count stays the DLL's.
    static inline bool s_made[kFarBeyondAnyInUse / 4] = {};
    ImportRedirect<CreateWide> m_wide;
    ImportRedirect<CreateNarrow> m_narrow;
};

long CountKernelHandles() {
    long count = 0;
    DWORD flags;
    for (UINT_PTR handle = 4; handle < kFarBeyondAnyInUse; handle += 4)
        count += GetHandleInformation(reinterpret_cast<HANDLE>(handle), &flags) && !OwnEvents::IsOne(handle);
    return count;
}

// Holds every slot of one kind that the process had left.
template <auto Allocate, auto Free>
struct SpareSlots {
    SpareSlots() {
        for (DWORD slot; (slot = Allocate()) != TLS_OUT_OF_INDEXES;)
            slots.push_back(slot);
    }
    ~SpareSlots() { std::ranges::for_each(slots, Free); }

    std::vector<DWORD> slots;
};
using SpareThreadSlots = SpareSlots<[] { return TlsAlloc(); }, [](DWORD slot) { TlsFree(slot); }>;
using SpareFiberSlots = SpareSlots<[] { return FlsAlloc(nullptr); }, [](DWORD slot) { FlsFree(slot); }>;

// The heap comes last, as the first count of the slots makes their tables grow.
struct Usage {
    long windows = CountWindows(nullptr) + CountWindows(HWND_MESSAGE);
    long gdiObjects = CountGdiObjects();
    long kernelHandles = CountKernelHandles();
    size_t spareThreadSlots = SpareThreadSlots().slots.size();
    size_t spareFiberSlots = SpareFiberSlots().slots.size();
    long heapBytes = CountBytes(GetProcessHeap()) + CountBytes(reinterpret_cast<HANDLE>(_get_heap_handle()));
};

// The first rounds fill the system's caches.
void ExpectNoGrowth(int rounds, const std::function<void()>& round) {
    constexpr int kWarmUpRounds = 2;
    for (int i = 0; i < kWarmUpRounds; ++i)
        round();
    const OwnEvents ownEvents;
    const Usage before;
    for (int i = 0; i < rounds; ++i)
        round();
    const Usage after;
    EXPECT_EQ(after.windows, before.windows);
    EXPECT_EQ(after.gdiObjects, before.gdiObjects);
    EXPECT_EQ(after.kernelHandles, before.kernelHandles);
    EXPECT_EQ(after.spareThreadSlots, before.spareThreadSlots);
    EXPECT_EQ(after.spareFiberSlots, before.spareFiberSlots);
    EXPECT_LE(after.heapBytes, before.heapBytes);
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

// An exception gives the calling thread data of its own in the DLL's run-time.
void ThrowAndCatchInsideTheDll() {
    support::LoadedDll().ThrowOnce();
}

TEST(Lifetime, OpeningTheDialogLeavesNothingBehind) {
    const support::LoadedDll dll;
    ExpectNoGrowth(200, [&] { PromptOnce(dll); });
}

TEST(Lifetime, UnloadingTheDllLeavesNothingBehind) {
    ExpectNoGrowth(5, [] {
        std::optional<support::LoadedDll> dll(std::in_place);
        PromptOnce(*dll);
        ThrowAndCatchInsideTheDll();

        // One more thread ends before the DLL goes, and one after.
        std::jthread(ThrowAndCatchInsideTheDll).join();
        Latch used(1), unloaded(1);
        const std::jthread survivor([&] {
            ThrowAndCatchInsideTheDll();
            used.CountDown();
            unloaded.Wait();
        });
        used.Wait();
        dll.reset();
        EXPECT_EQ(GetModuleHandleW(L"kestrin.dll"), nullptr);
        unloaded.CountDown();
    });
}

TEST(Lifetime, DllRefusesToLoadWithoutASlotForItsThreads) {
    const SpareFiberSlots taken;
    EXPECT_FALSE(MorlundS301::OwnedModule(LoadLibraryW(support::LoadedDll::Path().c_str())));
}

// The sink acts on the nth event of a prompt: opening the window, setting a parameter, selecting an entry,
// and removing one.
class MeddlingSink : public testing::Test {
protected:
    ~MeddlingSink() override { DestroyWindow(frame); }

    // False when the prompt has fewer events.
    bool RunPrompt(int nth, const std::function<void()>& meddle) {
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
    for (; RunPrompt(nth, [&] { ReleaseControl(); }); ++nth) {
        EXPECT_EQ(dll.CanUnloadNow(), S_OK) << "event " << nth;
        EXPECT_EQ(watch.LiveObjects(), 0u) << "event " << nth;
    }
    EXPECT_GT(nth, 6);
}

TEST_F(MeddlingSink, MaySetAnotherParameter) {
    const auto other = host::MakeParameter({.type = tzRVString}, {.current = {host::Single(L"kept")}});
    int nth = 1;
    for (; RunPrompt(nth, [&] { control->put_ReportParameter(other.Get()); }); ++nth) {
        EXPECT_EQ(control->SaveChanges(), S_OK) << "event " << nth;
        EXPECT_EQ(host::Describe(other->current->items), Texts{L"kept"}) << "event " << nth;
    }
    EXPECT_GT(nth, 6);
}

}  // namespace
