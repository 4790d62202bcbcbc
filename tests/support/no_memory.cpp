#include "support/no_memory.h"

#include <atomic>
#include <climits>

namespace {

// The thread whose allocations fail, how many of them still pass first, and how many are still to fail.
std::atomic<DWORD> s_threadWithoutMemory = 0;
std::atomic<int> s_passesLeft = 0;
std::atomic<int> s_refusalsLeft = 0;
std::atomic<bool> s_refused = false;
std::atomic<bool> s_callocSpared = false;

bool Refuses() {
    if (GetCurrentThreadId() != s_threadWithoutMemory)
        return false;
    if (s_passesLeft > 0) {
        --s_passesLeft;
        return false;
    }
    if (s_refusalsLeft == 0)
        return false;
    --s_refusalsLeft;
    s_refused = true;
    return true;
}

}  // namespace

NoMemory::NoMemory(int allowed, HMODULE module, Shortage shortage)
    : m_malloc("malloc", module), m_calloc("calloc", module), m_realloc("realloc", module) {
    s_threadWithoutMemory = GetCurrentThreadId();
    // An exception that finds no memory takes a lock of the run-time's, which needs memory when it is first
    // taken. So the first such exception is thrown here, while that memory can still be had.
    s_refusalsLeft = 1;
    try {
        throw 0;
    } catch (int) {
    }
    s_refused = false;
    s_passesLeft = allowed;
    s_refusalsLeft = shortage == Shortage::Passing ? 1 : INT_MAX;
}

NoMemory::~NoMemory() {
    s_refusalsLeft = 0;
    s_passesLeft = 0;
    s_threadWithoutMemory = 0;
}

bool NoMemory::HasRefused() {
    return s_refused;
}

void NoMemory::SpareCalloc(bool spared) {
    s_callocSpared = spared;
}

void* __cdecl NoMemory::RefusingMalloc(std::size_t size) {
    return Refuses() ? nullptr : ImportRedirect<RefusingMalloc>::real(size);
}

void* __cdecl NoMemory::RefusingCalloc(std::size_t count, std::size_t size) {
    return !s_callocSpared && Refuses() ? nullptr : ImportRedirect<RefusingCalloc>::real(count, size);
}

void* __cdecl NoMemory::RefusingRealloc(void* block, std::size_t size) {
    return Refuses() ? nullptr : ImportRedirect<RefusingRealloc>::real(block, size);
}

void WhereverMemoryRunsOut(const std::function<void()>& operation, const std::function<void()>& check,
                           HMODULE module, Shortage shortage) {
    for (int allowed = 0;; ++allowed) {
        bool ranOut = false;
        {
            const NoMemory noMemory(allowed, module, shortage);
            operation();
            ranOut = NoMemory::HasRefused();
        }
        check();
        if (!ranOut)
            return;
    }
}
