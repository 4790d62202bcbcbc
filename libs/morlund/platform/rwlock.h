// A lock for many readers or one writer, which serves threads strictly in the order of their arrival.
//
// It is not re-entrant: a thread that asks again while a writer waits queues behind that writer for ever.
// A thread whose wait fails leaves the queue before it throws, so that those behind it are not held up.
#pragma once

#include <windows.h>

#include <list>

#include "morlund/base/check.h"
#include "morlund/base/locks.h"
#include "morlund/base/owner.h"

namespace MorlundS301 {

class CRWLock {
public:
    // A wait for the lock has failed.
    class Exception {
    public:
        explicit Exception(DWORD errorNumber);
        DWORD GetErrorNumber() const { return m_errorNumber; }

    private:
        DWORD m_errorNumber;
    };

    CRWLock() = default;
    ~CRWLock();

    void AcquireRead() { Acquire(WaiterType::Readers); }
    void AcquireWrite() { Acquire(WaiterType::Writer); }
    void ReleaseRead() { Release(WaiterType::Readers); }
    void ReleaseWrite() { Release(WaiterType::Writer); }

private:
    enum class WaiterType { Readers, Writer };

    static void CloseEvent(HANDLE event);

    // One writer, or readers that arrived one after the other.
    struct WaitInfo {
        WaiterType m_waiterType;
        Owner<HANDLE, CloseEvent> m_hEvent;  // set when the group reaches the front
        int m_nThreads;                      // that have not yet released
    };

    void Acquire(WaiterType wt);
    void Release(WaiterType wt);
    HANDLE Enqueue(WaiterType wt);
    void AppendGroup(WaiterType wt);

    // Takes a thread whose wait failed out of the group with this event.
    void Withdraw(HANDLE event);

    // One thread leaves the group. The last one takes the group out of the queue and, if it held the lock,
    // lets the next group in. With the spin lock held.
    void Depart(std::list<WaitInfo>::iterator group);

    // Groups move between the two lists with their events, so that a release never allocates.
    std::list<WaitInfo> m_pool;
    std::list<WaitInfo> m_waitingThreads;  // the front group holds the lock
    SSpinLock m_spinLock;
};

namespace detail {

template <void (CRWLock::*Acquire)(), void (CRWLock::*Release)()>
class RWLockGuard {
public:
    explicit RWLockGuard(CRWLock* lock) : m_pRWLock(lock) {
        if (MORLUND_CHECK(m_pRWLock != NULL))
            (m_pRWLock->*Acquire)();
    }

    ~RWLockGuard() {
        if (MORLUND_CHECK(m_pRWLock != NULL))
            (m_pRWLock->*Release)();
    }

    RWLockGuard(const RWLockGuard&) = delete;
    RWLockGuard& operator=(const RWLockGuard&) = delete;

private:
    CRWLock* m_pRWLock;
};

}  // namespace detail

using ReadLockGuard = detail::RWLockGuard<&CRWLock::AcquireRead, &CRWLock::ReleaseRead>;
using WriteLockGuard = detail::RWLockGuard<&CRWLock::AcquireWrite, &CRWLock::ReleaseWrite>;

}  // namespace MorlundS301
