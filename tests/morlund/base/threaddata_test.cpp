// A thread's first use of thread_local data, its own and the run-time's, when memory has run out.

#include <cstdint>
#include <mutex>
#include <thread>

#include "support/no_memory.h"

namespace {

thread_local int t_uses = 0;
thread_local std::uint64_t t_wide = 0x0123456789ABCDEF;

struct FirstUses {
    int uses = 0;
    std::uint64_t wide = 0;
    bool calledOnce = false;
    bool refused = false;
};

// The thread's data for exceptions is made before, by NoMemory itself.
FirstUses UseWithoutMemory() {
    FirstUses seen;
    const NoMemory noMemory;
    t_uses += 2;
    ++t_uses;
    seen.uses = t_uses;
    seen.wide = t_wide;
    std::once_flag once;
    NoMemory::SpareCalloc(true);
    std::call_once(once, [&] { seen.calledOnce = true; });
    NoMemory::SpareCalloc(false);
    seen.refused = NoMemory::HasRefused();
    return seen;
}

// The run-time would end the process here. Each thread still gets a copy of each variable of its own, with
// its initial value, and the threads' copies stay apart.
TEST(ThreadData, FirstUseThatFindsNoMemoryStillGetsItsOwnCopy) {
    t_uses = 10;
    for (int thread = 0; thread < 3; ++thread) {
        SCOPED_TRACE(thread);
        FirstUses seen;
        std::thread([&] { seen = UseWithoutMemory(); }).join();
        EXPECT_TRUE(seen.refused);
        EXPECT_EQ(seen.uses, 3);
        EXPECT_EQ(seen.wide, 0x0123456789ABCDEF);
        EXPECT_TRUE(seen.calledOnce);
    }
    EXPECT_EQ(t_uses, 10);
}

}  // namespace
