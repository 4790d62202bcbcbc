// Operations on 32-bit words that threads share. All but SNonInterlockedRead are sequentially consistent.
#pragma once

#include <atomic>

namespace MorlundS301 {

// Returns the value before the addition.
inline long SInterlockedExchangeAdd(long& word, long amount) {
    return std::atomic_ref(word).fetch_add(amount);
}

inline long SInterlockedRead(const long& word) {
    return std::atomic_ref(const_cast<long&>(word)).load();
}

// For moments when no other thread can see the word, such as a destructor.
inline long SNonInterlockedRead(const long* word) {
    return *word;
}

// These three return the value that they replace.
inline long SInterlockedExchange(long& word, long value) {
    return std::atomic_ref(word).exchange(value);
}

inline long SInterlockedSet(long& word) {
    return SInterlockedExchange(word, 1);
}

inline long SInterlockedClear(long& word) {
    return SInterlockedExchange(word, 0);
}

// One of the states 0 to 3. Any other value that is stored reads as 1.
class SAtomicState {
public:
    void Set(long state) { SInterlockedExchange(m_state, state); }

    long Get() const {
        const long state = SInterlockedRead(m_state);
        return state >= 0 && state <= 3 ? state : 1;
    }

private:
    long m_state = 0;
};

}  // namespace MorlundS301
