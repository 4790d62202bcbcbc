// A stopwatch on the performance counter, with a limit that can be switched off.
#pragma once

#include <windows.h>

#include <cmath>
#include <cstdint>

#include "morlund/base/check.h"

namespace MorlundS301 {

class STimer {
public:
    explicit STimer(std::uint64_t limitMilliseconds = 0, bool enabled = false)
        : m_limitMilliseconds(limitMilliseconds), m_enabled(enabled) {
        LARGE_INTEGER ticksPerSecond{};
        QueryPerformanceFrequency(&ticksPerSecond);
        m_ticksPerMillisecond = ticksPerSecond.QuadPart * 0.001;
        Restart();
    }

    void Restart() { MORLUND_CHECK(QueryPerformanceCounter(&m_Start)); }

    double ElapsedMs() const {
        LARGE_INTEGER now = m_Start;
        MORLUND_CHECK(QueryPerformanceCounter(&now));
        return (now.QuadPart - m_Start.QuadPart) / m_ticksPerMillisecond;
    }

    bool IsTimedOut() const { return m_enabled && std::trunc(ElapsedMs()) > m_limitMilliseconds; }

private:
    LARGE_INTEGER m_Start{};
    double m_ticksPerMillisecond;
    std::uint64_t m_limitMilliseconds;
    bool m_enabled;
};

}  // namespace MorlundS301
