#include "morlund/platform/rwlock.h"

#include <atomic>
#include <functional>
#include <future>
#include <optional>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "support/import_redirect.h"
#include "support/recording_sink.h"

using namespace MorlundS301;

namespace {

// Watches a thread's next wait, which is the only sure sign that the thread has taken its place in the queue.
class ReadWriteLock : public testing::Test {
public:
    // The calling thread's next wait goes to `replacement`.
    static void ReplaceNextWait(std::function<DWORD(HANDLE)> replacement) {
        s_replacement = std::move(replacement);
        s_watchedThread = GetCurrentThreadId();
    }

protected:
    RecordingSink m_sink;
    CRWLock m_lock;

private:
    static DWORD WINAPI Wait(HANDLE object, DWORD milliseconds) {
        DWORD self = GetCurrentThreadId();
        if (s_watchedThread.compare_exchange_strong(self, 0))
            return std::exchange(s_replacement, nullptr)(object);
        return ImportRedirect<Wait>::real(object, milliseconds);
    }

    static inline std::atomic<DWORD> s_watchedThread;
    static inline std::function<DWORD(HANDLE)> s_replacement;
    const ImportRedirect<Wait> m_waits{"WaitForSingleObject"};
};

// A thread that is in the queue once it is constructed, and that holds the lock until it is told to leave.
// One that has not been let in by then gives up, as if its wait had failed, so that a stuck lock ends no
// test.
template <class Guard>
class Visitor {
public:
    explicit Visitor(CRWLock& lock) {
        m_thread = std::thread([&] {
            ReadWriteLock::ReplaceNextWait([&](HANDLE event) {
                m_queued.set_value(event);
                const HANDLE admittedOrDismissed[] = {event, m_dismissed.get()};
                return WaitForMultipleObjects(2, admittedOrDismissed, FALSE, INFINITE);
            });
            try {
                const Guard guard(&lock);
                WaitForSingleObject(m_dismissed.get(), INFINITE);
            } catch (const CRWLock::Exception&) {
            }
        });
        m_event = m_queued.get_future().get();
    }

    bool IsAdmitted() const { return WaitForSingleObject(m_event, 0) == WAIT_OBJECT_0; }

    void Leave() {
        SetEvent(m_dismissed.get());
        m_thread.join();
    }

private:
    std::promise<HANDLE> m_queued;
    const OwnedHandle m_dismissed{CreateEventW(nullptr, TRUE, FALSE, nullptr)};
    HANDLE m_event;
    std::thread m_thread;
};

using Reader = Visitor<ReadLockGuard>;
using Writer = Visitor<WriteLockGuard>;

// A thread takes its place in the queue, and its wait fails. `meanwhile` runs in that thread in place of the
// wait.
void FailToAcquire(
    CRWLock& lock, void (CRWLock::*acquire)(), const std::function<void()>& meanwhile = [] {}) {
    std::thread([&] {
        ReadWriteLock::ReplaceNextWait([&](HANDLE) {
            meanwhile();
            return WAIT_FAILED;
        });
        EXPECT_THROW((lock.*acquire)(), CRWLock::Exception);
    }).join();
}

}  // namespace

TEST_F(ReadWriteLock, ThreadsPassInTheOrderOfTheirArrival) {
    // The second round runs on the events that the first has used.
    for (int round = 0; round < 2; ++round) {
        Reader first(m_lock), second(m_lock);
        Writer writer(m_lock), nextWriter(m_lock);
        Reader late(m_lock), later(m_lock);
        EXPECT_TRUE(first.IsAdmitted() && second.IsAdmitted());

        first.Leave();
        EXPECT_FALSE(writer.IsAdmitted() || nextWriter.IsAdmitted() || late.IsAdmitted());
        second.Leave();
        EXPECT_TRUE(writer.IsAdmitted());
        EXPECT_FALSE(nextWriter.IsAdmitted() || late.IsAdmitted());
        writer.Leave();
        EXPECT_TRUE(nextWriter.IsAdmitted());
        EXPECT_FALSE(late.IsAdmitted() || later.IsAdmitted());
        nextWriter.Leave();
        EXPECT_TRUE(late.IsAdmitted() && later.IsAdmitted());
        later.Leave();
        late.Leave();
    }
    EXPECT_TRUE(m_sink.Take().empty());
}

// The lock's events are made on the threads that queue, the visitors' own on the thread of the test.
class EventsMadeElsewhere {
public:
    EventsMadeElsewhere() { s_count = 0; }
    static int Count() { return s_count; }

private:
    static HANDLE WINAPI Create(SECURITY_ATTRIBUTES* attributes, BOOL manualReset, BOOL set,
                                const wchar_t* name) {
        s_count += GetCurrentThreadId() != s_testThread;
        return ImportRedirect<Create>::real(attributes, manualReset, set, name);
    }

    static inline std::atomic<int> s_count;
    static inline const DWORD s_testThread = GetCurrentThreadId();
    const ImportRedirect<Create> m_creations{"CreateEventW"};
};

TEST_F(ReadWriteLock, GroupsTakeTheirEventsFromThePool) {
    const EventsMadeElsewhere events;
    // At most three groups wait at once: two readers, a writer, and a reader behind it.
    for (int round = 0; round < 3; ++round) {
        {
            Reader alone(m_lock);
            alone.Leave();
        }
        Reader first(m_lock), second(m_lock);
        Writer writer(m_lock);
        Reader late(m_lock);
        first.Leave();
        second.Leave();
        writer.Leave();
        late.Leave();
        EXPECT_EQ(EventsMadeElsewhere::Count(), 3) << "in round " << round;
    }
}

namespace {

BOOL WINAPI UnresettableEvent(HANDLE) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
}

}  // namespace

// A pooled event stays set from the last time that its group held the lock. One that cannot be reset would
// let its next group in at once, beside the group that holds the lock.
TEST_F(ReadWriteLock, PooledEventThatCannotBeResetLetsNoGroupIn) {
    {
        Reader first(m_lock);
        Writer second(m_lock);
        first.Leave();
        second.Leave();
    }
    const ImportRedirect<UnresettableEvent> refusal("ResetEvent");
    Writer holder(m_lock);
    Writer waiter(m_lock);
    EXPECT_TRUE(holder.IsAdmitted());
    EXPECT_FALSE(waiter.IsAdmitted()) << "two writers at once";
    EXPECT_TRUE(m_sink.Reported(L"ResetEvent( hEvent )"));
    holder.Leave();
    EXPECT_TRUE(waiter.IsAdmitted());
    waiter.Leave();
}

TEST_F(ReadWriteLock, ContendingThreadsNeverSeeHalfAWrite) {
    constexpr int kThreads = 4;
    constexpr int kRounds = 100;
    std::atomic<int> begun = 0, finished = 0, overlaps = 0;
    const auto contend = [&] {
        for (int round = 0; round < kRounds; ++round) {
            {
                const WriteLockGuard guard(&m_lock);
                overlaps += begun++ != finished;
                Sleep(0);
                ++finished;
            }
            const ReadLockGuard guard(&m_lock);
            overlaps += begun != finished;
        }
    };

    std::vector<std::jthread> threads;
    for (int i = 0; i < kThreads; ++i)
        threads.emplace_back(contend);
    threads.clear();
    EXPECT_EQ(finished, kThreads * kRounds);
    EXPECT_EQ(overlaps, 0);
}

TEST_F(ReadWriteLock, MisuseIsReportedAndTheLockStillWorks) {
    m_lock.ReleaseRead();
    EXPECT_TRUE(m_sink.Reported(L"!m_waitingThreads.empty()"));

    m_lock.AcquireWrite();
    m_lock.ReleaseRead();
    EXPECT_TRUE(m_sink.Reported(L"wi.m_waiterType == wt"));

    { const WriteLockGuard guard(nullptr); }
    EXPECT_TRUE(m_sink.Reported(L"m_pRWLock != NULL"));

    CRWLock().AcquireRead();
    EXPECT_TRUE(m_sink.Reported(L"(m_waitingThreads.empty()"));

    Writer writer(m_lock);
    EXPECT_TRUE(writer.IsAdmitted());
    writer.Leave();
}

TEST_F(ReadWriteLock, FailedWaitIsThrown) {
    ReplaceNextWait([](HANDLE) { return WAIT_FAILED; });
    try {
        m_lock.AcquireWrite();
        ADD_FAILURE() << "nothing was thrown";
    } catch (const CRWLock::Exception& failure) {
        EXPECT_EQ(failure.GetErrorNumber(), WAIT_FAILED);
    }
    EXPECT_TRUE(m_sink.Reported(L"Error waiting for write lock: 4294967295"));
}

TEST_F(ReadWriteLock, ThreadWhoseWaitFailedLeavesTheQueue) {
    // Each scene has a lock of its own, so that one left stuck does not hold up the next.
    {
        SCOPED_TRACE("a reader alone behind a writer");
        CRWLock lock;
        Writer holder(lock);
        FailToAcquire(lock, &CRWLock::AcquireRead);
        Writer next(lock);
        holder.Leave();
        EXPECT_TRUE(next.IsAdmitted());
        next.Leave();
    }
    {
        SCOPED_TRACE("a writer behind readers, who take in the next reader");
        CRWLock lock;
        Reader holder(lock);
        FailToAcquire(lock, &CRWLock::AcquireWrite);
        Reader late(lock);
        EXPECT_TRUE(late.IsAdmitted());
        late.Leave();
        holder.Leave();
    }
    {
        SCOPED_TRACE("a reader in a group with another");
        CRWLock lock;
        Writer holder(lock);
        Reader waiting(lock);
        FailToAcquire(lock, &CRWLock::AcquireRead);
        holder.Leave();
        EXPECT_TRUE(waiting.IsAdmitted());
        waiting.Leave();
        Writer next(lock);
        EXPECT_TRUE(next.IsAdmitted());
        next.Leave();
    }
    {
        SCOPED_TRACE("a writer at the front, who passes the lock on");
        CRWLock lock;
        std::optional<Reader> behind;
        FailToAcquire(lock, &CRWLock::AcquireWrite, [&] { behind.emplace(lock); });
        EXPECT_TRUE(behind->IsAdmitted());
        behind->Leave();
    }
    for (const std::wstring& report : m_sink.Take())
        EXPECT_TRUE(report.find(L"(0 : Error waiting for") != report.npos ||
                    report.find(L"(0 : CRWLock::Exception") != report.npos)
            << report;
}
