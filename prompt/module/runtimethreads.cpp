#include "prompt/module/runtimethreads.h"

#include <windows.h>

#include <pthread.h>

#include <atomic>
#include <cerrno>

namespace {

// Each system primitive is one word and owns nothing, so it lives in the caller's word. It starts as zero,
// where <pthread.h> starts with a small negative mark that no lock in use can equal.
template <class Primitive>
Primitive* InPlace(intptr_t* word) {
    static_assert(sizeof(Primitive) == sizeof *word);
    const std::atomic_ref state(*word);
    if (intptr_t seen = state; seen == GENERIC_INITIALIZER || seen == GENERIC_RECURSIVE_INITIALIZER)
        state.compare_exchange_strong(seen, 0);
    return reinterpret_cast<Primitive*>(word);
}

// There is one key, under which the run-time keeps all of a thread's thread_local data.
constinit std::atomic<void (*)(void*)> g_freeThreadData = nullptr;

void WINAPI FreeThreadData(void* data) {
    if (data)
        g_freeThreadData.load()(data);
}

// The system frees the data in a fiber-local slot when its thread ends, and that of every thread still alive
// when the slot is given back.
struct ThreadSlot {
    ~ThreadSlot() { FlsFree(index); }

    const DWORD index = FlsAlloc(FreeThreadData);
};

// Made first and destroyed last, as other static objects may need it.
[[gnu::init_priority(101)]] const ThreadSlot g_slot;

}  // namespace

bool HasThreadStorage() {
    return g_slot.index != FLS_OUT_OF_INDEXES;
}

int pthread_mutex_init(pthread_mutex_t* mutex, const pthread_mutexattr_t*) {
    *mutex = PTHREAD_MUTEX_INITIALIZER;
    return 0;
}

int pthread_mutex_destroy(pthread_mutex_t*) {
    return 0;
}

int pthread_mutex_lock(pthread_mutex_t* mutex) {
    AcquireSRWLockExclusive(InPlace<SRWLOCK>(mutex));
    return 0;
}

int pthread_mutex_unlock(pthread_mutex_t* mutex) {
    ReleaseSRWLockExclusive(InPlace<SRWLOCK>(mutex));
    return 0;
}

int pthread_cond_destroy(pthread_cond_t*) {
    return 0;
}

int pthread_cond_wait(pthread_cond_t* condition, pthread_mutex_t* mutex) {
    SleepConditionVariableSRW(InPlace<CONDITION_VARIABLE>(condition), InPlace<SRWLOCK>(mutex), INFINITE, 0);
    return 0;
}

int pthread_cond_signal(pthread_cond_t* condition) {
    WakeConditionVariable(InPlace<CONDITION_VARIABLE>(condition));
    return 0;
}

int pthread_cond_broadcast(pthread_cond_t* condition) {
    WakeAllConditionVariable(InPlace<CONDITION_VARIABLE>(condition));
    return 0;
}

int pthread_once(pthread_once_t* flag, void (*initialize)()) {
    static_assert(sizeof(INIT_ONCE) == sizeof *flag && PTHREAD_ONCE_INIT == 0);
    auto* const once = reinterpret_cast<INIT_ONCE*>(flag);
    BOOL isOurTurn = FALSE;
    InitOnceBeginInitialize(once, 0, &isOurTurn, nullptr);
    if (!isOurTurn)
        return 0;
    try {
        initialize();
    } catch (...) {
        InitOnceComplete(once, INIT_ONCE_INIT_FAILED, nullptr);
        throw;
    }
    InitOnceComplete(once, 0, nullptr);
    return 0;
}

int pthread_key_create(pthread_key_t* key, void (*freeData)(void*)) {
    if (void (*none)(void*) = nullptr; !g_freeThreadData.compare_exchange_strong(none, freeData))
        return EAGAIN;
    *key = g_slot.index;
    return 0;
}

// The key lasts as long as the DLL.
int pthread_key_delete(pthread_key_t) {
    return EINVAL;
}

// Any use of thread_local data comes here, even a throw, and must not disturb the last error.
void* pthread_getspecific(pthread_key_t key) {
    const DWORD lastError = GetLastError();
    void* const data = FlsGetValue(key);
    SetLastError(lastError);
    return data;
}

int pthread_setspecific(pthread_key_t key, const void* data) {
    return FlsSetValue(key, const_cast<void*>(data)) ? 0 : ENOMEM;
}
