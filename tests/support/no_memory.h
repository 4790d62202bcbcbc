// Makes the heap run out for one thread: while a NoMemory lives, the malloc and realloc calls of the thread
// that made it fail, after the first `allowed` of them, and so new throws std::bad_alloc.
//
// Only the calls of the test program, which has the library linked into it, are refused. Build what the
// test needs before, and look at the results after.
#pragma once

#include <functional>

#include "support/import_redirect.h"

class NoMemory {
public:
    static constexpr int kEveryOneAfter = -1;

    // With `refusals`, only that many fail, and those after them pass again.
    explicit NoMemory(int allowed = 0, int refusals = kEveryOneAfter);
    ~NoMemory();
    NoMemory(const NoMemory&) = delete;
    NoMemory& operator=(const NoMemory&) = delete;

    // Whether an allocation has been refused.
    static bool HasRefused();

private:
    static void* __cdecl RefusingMalloc(std::size_t size);
    static void* __cdecl RefusingRealloc(void* block, std::size_t size);

    const ImportRedirect<RefusingMalloc> m_malloc{"malloc"};
    const ImportRedirect<RefusingRealloc> m_realloc{"realloc"};
};

// Runs `operation` once for each allocation that it makes, with the memory running out at that one, and
// then once with memory enough. `check` follows each run, with memory again.
void WhereverMemoryRunsOut(const std::function<void()>& operation, const std::function<void()>& check);

// The same, but only that one allocation fails, as when a large block could not be had: whoever swallows
// the failure goes on with memory.
void WhereverOneAllocationFails(const std::function<void()>& operation, const std::function<void()>& check);
