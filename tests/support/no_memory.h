// Makes the heap run out for one thread: while a NoMemory lives, the malloc, calloc and realloc calls of the
// thread that made it fail, after the first `allowed` of them, and so new throws std::bad_alloc.
//
// Only the calls of one module are refused: by default the test program, which has the library linked into
// it. Build what the test needs before, and look at the results after.
#pragma once

#include <functional>

#include "support/import_redirect.h"

// Whether memory stays out after the first refusal, or comes back, as after a large block that could not be
// had.
enum class Shortage { Lasting, Passing };

class NoMemory {
public:
    explicit NoMemory(int allowed = 0, HMODULE module = GetModuleHandleW(nullptr),
                      Shortage shortage = Shortage::Lasting);
    ~NoMemory();
    NoMemory(const NoMemory&) = delete;
    NoMemory& operator=(const NoMemory&) = delete;

    // Whether an allocation has been refused.
    static bool HasRefused();

    // The thread run-time makes the object of each std::call_once with calloc, and does not check it. A test
    // of std::call_once leaves calloc alone while `spared` holds.
    static void SpareCalloc(bool spared);

private:
    static void* __cdecl RefusingMalloc(std::size_t size);
    static void* __cdecl RefusingCalloc(std::size_t count, std::size_t size);
    static void* __cdecl RefusingRealloc(void* block, std::size_t size);

    const ImportRedirect<RefusingMalloc> m_malloc;
    const ImportRedirect<RefusingCalloc> m_calloc;
    const ImportRedirect<RefusingRealloc> m_realloc;
};

// Runs `operation` once for each allocation that it makes, with the memory running out at that one, and
// then once with memory enough. `check` follows each run, with memory again.
void WhereverMemoryRunsOut(const std::function<void()>& operation, const std::function<void()>& check,
                           HMODULE module = GetModuleHandleW(nullptr), Shortage shortage = Shortage::Lasting);
