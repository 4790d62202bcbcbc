// The two simple locks, a spin lock and a critical section, with their scope guards.
#pragma once

#include <windows.h>

#include <mutex>

namespace MorlundS301 {

// The number of logical processors, counted once.
int LogicalProcessorCount();

// Guards short regions. It is not re-entrant, and its owner must not block.
class SSpinLock {
public:
    static constexpr int kDefaultSpinCount = 100;

    explicit SSpinLock(int spinCount = kDefaultSpinCount) : m_spinCount(AdjustSpinCount(spinCount)) {}
    SSpinLock(const SSpinLock&) = delete;
    SSpinLock& operator=(const SSpinLock&) = delete;

    void lock();
    void unlock();

    // The default count becomes 1 on a single processor, where the owner cannot run while another spins.
    static int AdjustSpinCount(int spinCount);

private:
    long m_taken = 0;
    int m_spinCount;
};

using SSpinLockGuard = std::lock_guard<SSpinLock>;

class SCriticalSection {
public:
    SCriticalSection() { InitializeCriticalSection(&m_section); }
    ~SCriticalSection() { DeleteCriticalSection(&m_section); }
    SCriticalSection(const SCriticalSection&) = delete;
    SCriticalSection& operator=(const SCriticalSection&) = delete;

    void Lock() { EnterCriticalSection(&m_section); }
    void Unlock() { LeaveCriticalSection(&m_section); }

private:
    CRITICAL_SECTION m_section;
};

class SCriticalSectionLock {
public:
    explicit SCriticalSectionLock(SCriticalSection& section) : m_section(section) { m_section.Lock(); }
    ~SCriticalSectionLock() { m_section.Unlock(); }
    SCriticalSectionLock(const SCriticalSectionLock&) = delete;
    SCriticalSectionLock& operator=(const SCriticalSectionLock&) = delete;

private:
    SCriticalSection& m_section;
};

}  // namespace MorlundS301
