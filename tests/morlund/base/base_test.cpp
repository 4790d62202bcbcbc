/*
 * Exercises the base library's containers, reference counting, atomic state and locks through
 * results that can be counted. Counted tells through an outside number how many of its instances
 * live, so the tests see the moment at which the last reference goes. CountOnFourThreads turns a
 * lock that fails to exclude into lost increments, and so into a total that is too low.
 */
#include <thread>
#include <vector>

#include "morlund/base/containers.h"
#include "morlund/base/locks.h"
#include "morlund/base/refcount.h"
#include "support/recording_sink.h"

using namespace MorlundS301;

namespace {

struct Counted : CRefCount {
    explicit Counted(int& alive) : m_alive(++alive) {}
    ~Counted() override { --m_alive; }
    int& m_alive;
};

TEST(Array, KeepsItsElementsThroughResizing) {
    SIArray<int> array;
    EXPECT_EQ(array.GetUpperBound(), -1);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(array.Add(10 * i), i);

    // Removing two elements from index 1 drops 10 and 20 and leaves 0, 30, 40. Growing back to
    // five appends two zeros, and the last of them becomes 7.
    array.RemoveAt(1, 2);
    array.SetSize(5);
    array.SetAt(4, 7);
    EXPECT_EQ(std::vector(array.begin(), array.end()), (std::vector{0, 30, 40, 0, 7}));
    EXPECT_THROW(array.SetSize(-1), std::length_error);
}

// Storage that must grow takes an eighth of the size more, but 4 to 1024 elements: it then holds exactly
// `size + step` elements, so the next element moves it.
TEST(Array, GrowsAheadByAnEighth) {
    const struct {
        int size;
        int step;
    } cases[] = {{20, 4}, {800, 100}, {8000, 1000}, {10000, 1024}};
    for (const auto& [size, step] : cases) {
        SIArray<int> array;
        array.SetSize(size);
        array.SetSize(size + 1);
        // For 20, an eighth would be 2 and is raised to 4: the array then holds 24, and the 25th
        // element moves it. For 10000, an eighth would be 1250 and is lowered to 1024.
        const int* storage = &array.ElementAt(0);
        array.SetSize(size + step);
        EXPECT_EQ(&array.ElementAt(0), storage) << size;
        array.SetSize(size + step + 1);
        EXPECT_NE(&array.ElementAt(0), storage) << size;
    }
}

TEST(Map, ReplacesValuesAndWalksInKeyOrder) {
    SIMap<int, char> map;
    map.SetAt(2, 'x');
    map.SetAt(1, 'a');
    map.SetAt(3, 'c');
    map.SetAt(2, 'b');
    EXPECT_TRUE(map.RemoveKey(3));
    EXPECT_FALSE(map.RemoveKey(3));

    char found = '?';
    EXPECT_FALSE(map.Lookup(3, found));
    EXPECT_EQ(found, '?');

    std::string values;
    for (SIMap<int, char>::Iterator entry(map); !entry.AtEnd(); ++entry)
        values += entry.GetValue();
    EXPECT_EQ(values, "ab");
}

TEST(RefCount, ObjectLivesExactlyAsLongAsItsReferences) {
    int alive = 0;
    CSmartRefCountPtr<Counted> pointer;
    pointer = new Counted(alive);
    // Assigns the object to the pointer that already holds its only reference: releasing before
    // adding would destroy it here.
    pointer = pointer.get();
    {
        SIMap<int, CSmartRefCountPtr<Counted>> map;
        map.SetAt(1, pointer);
        pointer = new Counted(alive);
        EXPECT_EQ(alive, 2);
        // The found value replaces the only reference to the second object, which dies at once.
        ASSERT_TRUE(map.Lookup(1, pointer));
        EXPECT_EQ(alive, 1);
    }
    EXPECT_EQ(alive, 1);
    pointer = nullptr;
    EXPECT_EQ(alive, 0);
}

TEST(RefCount, DestructionWithReferencesLeftIsReported) {
    RecordingSink sink;
    { CRefCount stillReferenced; }
    EXPECT_TRUE(sink.Reported(L"(SNonInterlockedRead(&m_lRefCount) == 0 : no message)"));
}

TEST(AtomicState, UnknownStatesReadAsOne) {
    SAtomicState state;
    for (const auto& [stored, read] : {std::pair{0, 0}, {2, 2}, {3, 3}, {4, 1}, {-1, 1}}) {
        state.Set(stored);
        EXPECT_EQ(state.Get(), read);
    }
}

template <class Guard, class Lock>
int CountOnFourThreads(Lock&& lock) {
    int count = 0;
    std::vector<std::jthread> threads;
    for (int i = 0; i < 4; ++i) {
        threads.emplace_back([&] {
            for (int round = 0; round < 250; ++round) {
                const Guard guard(lock);
                const int seen = count;
                // Giving up the processor between reading and writing lets another thread in if
                // the lock does not hold.
                Sleep(0);
                count = seen + 1;
            }
        });
    }
    // Joins the threads, so that the count is final when it is read.
    threads.clear();
    return count;
}

TEST(Locks, ASpinCountOtherThanTheDefaultStays) {
    EXPECT_EQ(SSpinLock::AdjustSpinCount(50), 50);
    EXPECT_EQ(SSpinLock::AdjustSpinCount(1000), 1000);
}

TEST(Locks, AdmitOneThreadAtATime) {
    EXPECT_EQ(CountOnFourThreads<SSpinLockGuard>(SSpinLock()), 1000);
    EXPECT_EQ(CountOnFourThreads<SCriticalSectionLock>(SCriticalSection()), 1000);
}

}  // namespace
