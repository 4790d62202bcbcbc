#include "morlund/base/locks.h"

#include "morlund/base/interlocked.h"

namespace MorlundS301 {

int LogicalProcessorCount() {
    static const int count = [] {
        SYSTEM_INFO system;
        GetSystemInfo(&system);
        return static_cast<int>(system.dwNumberOfProcessors);
    }();
    return count;
}

void SSpinLock::lock() {
    while (SInterlockedSet(m_taken) != 0) {
        for (int reads = 1; SInterlockedRead(m_taken) != 0; ++reads) {
            if (reads >= m_spinCount) {
                Sleep(0);
                break;
            }
        }
    }
}

void SSpinLock::unlock() {
    SInterlockedClear(m_taken);
}

int SSpinLock::AdjustSpinCount(int spinCount) {
    return spinCount == kDefaultSpinCount && LogicalProcessorCount() <= 1 ? 1 : spinCount;
}

}  // namespace MorlundS301
