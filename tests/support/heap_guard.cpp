/*
 * Redirects the run-time's HeapFree and HeapReAlloc imports to versions that validate the block
 * first and count the damaged ones. The count is turned into a test failure when the test ends.
 */
#include "support/heap_guard.h"

#include <windows.h>

#include <malloc.h>

#include <atomic>

#include "support/import_redirect.h"

namespace {

std::atomic<int> s_damagedBlocks = 0;

void CheckBlock(HANDLE heap, void* block) {
    // Null is left out because HeapValidate would take it as a request to check the whole heap.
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

}  // namespace

HeapGuard::HeapGuard() {
    const HMODULE runTime = GetModuleHandleW(L"msvcrt.dll");
    static const ImportRedirect<CheckedFree> frees("HeapFree", runTime);
    static const ImportRedirect<CheckedReAlloc> reallocations("HeapReAlloc", runTime);
}

void HeapGuard::OnTestEnd(const testing::TestInfo&) {
    // Resetting the count keeps one test's damage from failing the next.
    EXPECT_EQ(s_damagedBlocks.exchange(0), 0) << "a block was overrun, or freed twice";
    for (HANDLE heap : {reinterpret_cast<HANDLE>(_get_heap_handle()), GetProcessHeap()})
        EXPECT_TRUE(HeapValidate(heap, 0, nullptr)) << "the heap is damaged";
}
