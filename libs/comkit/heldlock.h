// A slim lock held for a scope.
#pragma once

#include <windows.h>

namespace comkit {

// Holds a slim lock, shared or alone, for as long as it lives.
class HeldLock {
public:
    HeldLock(SRWLOCK& lock, bool alone) : m_lock(lock), m_alone(alone) {
        alone ? AcquireSRWLockExclusive(&m_lock) : AcquireSRWLockShared(&m_lock);
    }
    HeldLock(const HeldLock&) = delete;
    HeldLock& operator=(const HeldLock&) = delete;
    ~HeldLock() { m_alone ? ReleaseSRWLockExclusive(&m_lock) : ReleaseSRWLockShared(&m_lock); }

private:
    SRWLOCK& m_lock;
    bool m_alone;
};

}  // namespace comkit
