// Holds threads back until a count reaches zero. With this toolchain std::latch and the standard semaphores
// can miss their wake-up, and then wait for ever.
#pragma once

#include <condition_variable>
#include <mutex>

class Latch {
public:
    explicit Latch(int count) : m_count(count) {}

    void CountDown() {
        const std::lock_guard lock(m_mutex);
        --m_count;
        m_changed.notify_all();
    }

    void Wait() {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return m_count <= 0; });
    }

    void ArriveAndWait() {
        CountDown();
        Wait();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    int m_count;
};
