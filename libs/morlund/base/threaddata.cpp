// The data of each thread that stands for thread_local variables on this target, in place of the toolchain's.
//
// The compiler keeps no thread_local variable in the image: each use asks for the thread's copy here, which
// is made at the thread's first use of that variable. The run-time has some of its own: the state of
// exceptions, made at a thread's first exception, and that of std::call_once, made at its first call, such as
// ICU's first use of one of its services. The toolchain's version ends the process when it finds no memory
// for such a copy, where the caller has no way to hear of it. Here the copy then comes from a reserve, so the
// operation goes on and meets the shortage where it can report it.
#include <pthread.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {

// What the compiler writes for each thread_local variable.
struct ThreadVariable {
    unsigned size;
    unsigned align;
    std::atomic<std::uintptr_t>
        index;                 // 0 until its first use, then its place in every thread's table, from 1
    const void* initialValue;  // none for a variable of zeros
};

static_assert(sizeof(std::atomic<std::uintptr_t>) == sizeof(void*));

// The copies of one thread, at the indexes of their variables less 1.
struct Table {
    std::uintptr_t size;
    void* copies[1];  // in truth `size` of them
};

// Enough for the copies and tables of a few dozen threads that each find no memory at their first use of the
// run-time's variables. Memory from here is never given back.
constexpr std::size_t kReserveAlignment = 16;
alignas(kReserveAlignment) unsigned char g_reserve[4096];
std::atomic<std::size_t> g_reserveUsed = 0;

bool IsFromReserve(const void* block) {
    const auto* byte = static_cast<const unsigned char*>(block);
    return byte >= g_reserve && byte < g_reserve + sizeof g_reserve;
}

void* FromReserve(std::size_t size) {
    size = (size + kReserveAlignment - 1) & ~(kReserveAlignment - 1);
    const std::size_t start = g_reserveUsed.fetch_add(size);
    // The process has no memory at all, and has had none for dozens of threads' first steps.
    if (start + size > sizeof g_reserve)
        std::abort();
    return g_reserve + start;
}

// Zeroed memory, with its own address kept before it where `align` leaves room.
void* Allocate(std::size_t size) {
    void* block = std::malloc(size);
    if (!block)
        block = FromReserve(size);
    return std::memset(block, 0, size);
}

void Release(void* block) {
    if (!IsFromReserve(block))
        std::free(block);
}

// A variable's copy starts with its initial value. Where it lies, the block's own address is kept just
// before.
void* NewCopy(const ThreadVariable& variable) {
    const std::size_t align = variable.align > sizeof(void*) ? variable.align : sizeof(void*);
    auto* const block = static_cast<unsigned char*>(Allocate(variable.size + align + sizeof(void*)));
    const auto place = (reinterpret_cast<std::uintptr_t>(block) + sizeof(void*) + align - 1) & ~(align - 1);
    void* const copy = reinterpret_cast<void*>(place);
    static_cast<void**>(copy)[-1] = block;
    if (variable.initialValue)
        std::memcpy(copy, variable.initialValue, variable.size);
    return copy;
}

void DeleteCopy(void* copy) {
    Release(static_cast<void**>(copy)[-1]);
}

Table* NewTable(std::uintptr_t size) {
    auto* const table = static_cast<Table*>(Allocate(offsetof(Table, copies) + size * sizeof(void*)));
    table->size = size;
    return table;
}

void DeleteTable(void* data) {
    auto* const table = static_cast<Table*>(data);
    for (std::uintptr_t i = 0; i < table->size; ++i) {
        if (table->copies[i])
            DeleteCopy(table->copies[i]);
    }
    Release(table);
}

pthread_key_t ThreadKey() {
    static const pthread_key_t key = [] {
        pthread_key_t made{};
        if (pthread_key_create(&made, DeleteTable) != 0)
            std::abort();
        return made;
    }();
    return key;
}

std::uintptr_t IndexOf(ThreadVariable& variable) {
    static std::atomic<std::uintptr_t> s_lastIndex = 0;
    std::uintptr_t index = variable.index.load(std::memory_order_acquire);
    if (index != 0)
        return index;
    // Of two threads that both give the variable its first index, one takes the other's: an index is lost.
    const std::uintptr_t fresh = ++s_lastIndex;
    return variable.index.compare_exchange_strong(index, fresh, std::memory_order_acq_rel) ? fresh : index;
}

// The thread's table, with room for the index.
Table& TableWith(std::uintptr_t index) {
    const pthread_key_t key = ThreadKey();
    auto* table = static_cast<Table*>(pthread_getspecific(key));
    if (table && index <= table->size)
        return *table;

    constexpr std::uintptr_t kRoomToGrow = 16;
    Table* const larger = NewTable(index + kRoomToGrow);
    if (table) {
        std::memcpy(larger->copies, table->copies, table->size * sizeof(void*));
        Release(table);
    }
    pthread_setspecific(key, larger);
    return *larger;
}

}  // namespace

extern "C" void* __emutls_get_address(void* variableSite) {
    auto& variable = *static_cast<ThreadVariable*>(variableSite);
    const std::uintptr_t index = IndexOf(variable);
    void*& copy = TableWith(index).copies[index - 1];
    if (!copy)
        copy = NewCopy(variable);
    return copy;
}
