#include "support/heap_guard.h"

#include <windows.h>

#include <malloc.h>

#include <atomic>
#include <cstring>

namespace {

std::atomic<int> s_damagedBlocks = 0;

void CheckBlock(HANDLE heap, void* block) {
    if (block && !HeapValidate(heap, 0, block))
        ++s_damagedBlocks;
}

BOOL WINAPI CheckedFree(HANDLE heap, DWORD flags, void* block) {
    CheckBlock(heap, block);
    return HeapFree(heap, flags, block);
}

void* WINAPI CheckedReAlloc(HANDLE heap, DWORD flags, void* block, SIZE_T size) {
    CheckBlock(heap, block);
    return HeapReAlloc(heap, flags, block, size);
}

// Sends the run-time's calls of a system function elsewhere. False if it does not import the function.
bool RedirectRunTimeImport(const char* function, auto* replacement) {
    auto* const base = reinterpret_cast<char*>(GetModuleHandleW(L"msvcrt.dll"));
    const auto* headers =
        reinterpret_cast<IMAGE_NT_HEADERS*>(base + reinterpret_cast<IMAGE_DOS_HEADER*>(base)->e_lfanew);
    const DWORD imports = headers->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT].VirtualAddress;
    for (auto* dll = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + imports); dll->Name; ++dll) {
        auto* slot = reinterpret_cast<void**>(base + dll->FirstThunk);
        for (auto* name = reinterpret_cast<DWORD*>(base + dll->OriginalFirstThunk); *name; ++name, ++slot) {
            if (IMAGE_SNAP_BY_ORDINAL(*name) ||
                std::strcmp(base + *name + offsetof(IMAGE_IMPORT_BY_NAME, Name), function) != 0)
                continue;
            DWORD protection;
            VirtualProtect(slot, sizeof *slot, PAGE_EXECUTE_READWRITE, &protection);
            *slot = reinterpret_cast<void*>(replacement);
            return VirtualProtect(slot, sizeof *slot, protection, &protection);
        }
    }
    return false;
}

}  // namespace

HeapGuard::HeapGuard() {
    if (!RedirectRunTimeImport("HeapFree", CheckedFree) ||
        !RedirectRunTimeImport("HeapReAlloc", CheckedReAlloc))
        GTEST_LOG_(FATAL) << "cannot watch the run-time's heap";
}

void HeapGuard::OnTestEnd(const testing::TestInfo&) {
    EXPECT_EQ(s_damagedBlocks.exchange(0), 0) << "a block was overrun, or freed twice";
    for (HANDLE heap : {reinterpret_cast<HANDLE>(_get_heap_handle()), GetProcessHeap()})
        EXPECT_TRUE(HeapValidate(heap, 0, nullptr)) << "the heap is damaged";
}
