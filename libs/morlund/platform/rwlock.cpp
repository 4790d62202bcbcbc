#include "morlund/platform/rwlock.h"

#include <algorithm>

#include "morlund/base/badallocation.h"
#include "morlund/text/trace.h"

namespace MorlundS301 {

namespace {

// Without security attributes the event is not inheritable.
HANDLE CreateManualResetEvent() {
    const HANDLE hEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    if (!MORLUND_CHECK(hEvent, "RWLOCK: Could not create event"))
        throw BadAllocation();
    return hEvent;
}

}  // namespace

CRWLock::Exception::Exception(DWORD errorNumber) : m_errorNumber(errorNumber) {
    MORLUND_REPORT("0", FormatString("CRWLock::Exception: Error Number %d", errorNumber));
}

CRWLock::~CRWLock() {
    MORLUND_CHECK(m_waitingThreads.empty());
}

void CRWLock::CloseEvent(HANDLE event) {
    if (!CloseHandle(event))
        MORLUND_REPORT("CloseHandle( *i )");
}

void CRWLock::Acquire(WaiterType wt) {
    const HANDLE event = Enqueue(wt);
    const DWORD result = WaitForSingleObject(event, INFINITE);
    if (result == WAIT_OBJECT_0)
        return;

    Withdraw(event);
    const wchar_t* kind = wt == WaiterType::Readers ? L"read" : L"write";
    MORLUND_REPORT("0", FormatString("Error waiting for %s lock: %u", kind, result));
    throw Exception(result);
}

// Returns the event of the group that the calling thread now belongs to.
HANDLE CRWLock::Enqueue(WaiterType wt) {
    SSpinLockGuard guard(m_spinLock);
    const bool joinsReaders = wt == WaiterType::Readers && !m_waitingThreads.empty() &&
                              m_waitingThreads.back().m_waiterType == WaiterType::Readers;
    if (!joinsReaders)
        AppendGroup(wt);

    WaitInfo& group = m_waitingThreads.back();
    ++group.m_nThreads;
    return group.m_hEvent.get();
}

void CRWLock::AppendGroup(WaiterType wt) {
    // A pooled event is still set from the last time that its group held the lock. One that cannot be reset
    // would let the new group in beside the one that holds the lock, so it is given up.
    const bool waits = !m_waitingThreads.empty();
    while (waits && !m_pool.empty() && !ResetEvent(m_pool.front().m_hEvent.get())) {
        MORLUND_REPORT("ResetEvent( hEvent )");
        m_pool.pop_front();
    }
    if (m_pool.empty())
        m_pool.push_back({wt, Owner<HANDLE, CloseEvent>(CreateManualResetEvent()), 0});

    WaitInfo& group = m_pool.front();
    group.m_waiterType = wt;
    if (!waits && !SetEvent(group.m_hEvent.get()))
        MORLUND_REPORT("SetEvent( hEvent )");
    m_waitingThreads.splice(m_waitingThreads.end(), m_pool, m_pool.begin());
}

void CRWLock::Release(WaiterType wt) {
    SSpinLockGuard guard(m_spinLock);
    if (!MORLUND_CHECK(!m_waitingThreads.empty()))
        return;

    const WaitInfo& wi = m_waitingThreads.front();
    MORLUND_CHECK(wi.m_waiterType == wt);
    MORLUND_CHECK(wi.m_nThreads > 0);
    Depart(m_waitingThreads.begin());
}

// Whether or not the group has reached the front meanwhile, the thread is no longer one of it.
void CRWLock::Withdraw(HANDLE event) {
    SSpinLockGuard guard(m_spinLock);
    const auto group =
        std::ranges::find(m_waitingThreads, event, [](const WaitInfo& wi) { return wi.m_hEvent.get(); });
    if (MORLUND_CHECK(group != m_waitingThreads.end()))
        Depart(group);
}

void CRWLock::Depart(std::list<WaitInfo>::iterator group) {
    if (--group->m_nThreads > 0)
        return;

    const bool heldTheLock = group == m_waitingThreads.begin();
    m_pool.splice(m_pool.end(), m_waitingThreads, group);
    if (heldTheLock && !m_waitingThreads.empty() && !SetEvent(m_waitingThreads.front().m_hEvent.get()))
        MORLUND_REPORT("SetEvent( m_waitingThreads.front().m_hEvent )");
}

}  // namespace MorlundS301
