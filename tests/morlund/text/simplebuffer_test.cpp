/*
 * Checks a byte buffer whose copies share one counted record until one of them is changed. The
 * program's operator new and delete[] are replaced here and steered by three globals:
 * MemoryRunsOut makes allocation fail, and FreeWatch notes whether one particular block is
 * released. Both act for the length of a scope, and the globals are unguarded, so they suit one
 * thread and one guard of each kind at a time. Wrong use of a buffer shows up as a report in
 * RecordingSink, while its bytes must stay as they were.
 */
#include "morlund/text/simplebuffer.h"

#include <cstdlib>
#include <functional>
#include <new>
#include <optional>

#include "support/recording_sink.h"
#include "support/texts.h"

using namespace MorlundS301;

namespace {

bool g_memoryHasRunOut = false;
// Null means that no block is being watched.
const void* g_watchedBlock = nullptr;
bool g_watchedBlockFreed = false;

}  // namespace

// This program's allocator, which a test can make run out of memory, and whose delete[] tells whether a block
// has come back.
void* operator new(std::size_t size) {
    // malloc may return null for zero bytes, which would look like exhausted memory, so at least
    // one byte is requested. The library's new[] calls this function, so arrays fail along with
    // single objects.
    if (void* block = g_memoryHasRunOut ? nullptr : std::malloc(size ? size : 1))
        return block;
    throw std::bad_alloc();
}

void operator delete[](void* block) noexcept {
    // The null test matters because g_watchedBlock is null between watches, and deleting a null
    // pointer would otherwise match it.
    if (block && block == g_watchedBlock)
        g_watchedBlockFreed = true;
    ::operator delete(block);
}

// The compiler may choose the sized form for an array; forwarding it keeps such a release visible
// to the watch.
void operator delete[](void* block, std::size_t) noexcept {
    ::operator delete[](block);
}

namespace {

using Change = std::function<void(SSimpleBuffer&)>;

// Has to be refused by malloc, yet small enough that adding a few bytes does not pass UINT32_MAX.
// The failure then comes from the allocation and not from a size check.
constexpr unsigned kMoreThanMemory = 0xF0000000;

// While it lives, every allocation fails.
struct MemoryRunsOut {
    MemoryRunsOut() { g_memoryHasRunOut = true; }
    // Clears the flag instead of restoring an earlier value, so with two nested guards the inner
    // one would end the shortage for both.
    ~MemoryRunsOut() { g_memoryHasRunOut = false; }
};

// Tells whether a block from new[] is freed while it lives.
class FreeWatch {
public:
    explicit FreeWatch(const void* block) {
        g_watchedBlock = block;
        g_watchedBlockFreed = false;
    }
    // Forgets the address, since a later allocation may be given the same one.
    ~FreeWatch() { g_watchedBlock = nullptr; }
    bool Freed() const { return g_watchedBlockFreed; }
};

unsigned CapacityOf(const SSimpleBuffer& buffer) {
    return buffer.getRecord()->bytesAllocated;
}

TEST(ByteBuffer, EmptyBuffersShareARecordThatIsNeverWritten) {
    RecordingSink sink;
    SSimpleBuffer empty;
    EXPECT_EQ(empty.getBuffer(0), nullptr);
    EXPECT_EQ(empty.getBuffer(), nullptr);
    EXPECT_EQ(empty.detach(), nullptr);
    // Neither a null source nor a zero length is an error, so up to here nothing may be reported.
    empty.append(nullptr, 3);
    empty.append("abc", 0);
    empty.setSize(0);
    EXPECT_TRUE(sink.Take().empty());

    // An empty buffer has no capacity, so both calls exceed it and each makes one report. Had
    // either written its size, it would show in every other empty buffer, because the record is
    // common to them.
    empty.setSize(1);
    empty.setBytesUsed(1);
    EXPECT_EQ(sink.Take().size(), 2u);
    EXPECT_EQ(empty.getRecord(), SSimpleBuffer().getRecord());
    EXPECT_EQ(empty.getSize(), 0u);
    EXPECT_EQ(empty.getData(), nullptr);
}

TEST(ByteBuffer, WritersLeaveTheirCopiesAlone) {
    const std::pair<Change, const char*> cases[] = {
        {[](auto& b) { *b.getBuffer() = 'x'; }, "xbc"},
        {[](auto& b) { *b.getBuffer(1) = 'x'; }, "xbc"},
        {[](auto& b) { b.setSize(2); }, "ab"},
        {[](auto& b) { b.append("de", 2); }, "abcde"},
        {[](auto& b) { b.appendUnique("d", 1); }, "abcd"},
        {[](auto& b) {
             // setData is given no length, so the block must be as large as the capacity that the
             // buffer already has, 3 + 10 = 13. The size stays at 3.
             b.setData(std::unique_ptr<unsigned char[]>(new unsigned char[13]{'x', 'y', 'z'}));
         },
         "xyz"},
        {[](auto& b) { b.allocate(5); }, ""},
        {[](auto& b) { b.detach()[0] = 'x'; }, ""},
        {[](auto& b) { b.clear(); }, ""},
    };
    for (const auto& [change, expected] : cases) {
        SSimpleBuffer first;
        first.append("abc", 3, 10);
        SSimpleBuffer copy = first;
        // Assigning a buffer that already shares the record must leave the count at 2.
        copy = first;
        EXPECT_EQ(first.getRecord()->refCount, 2);

        // The change has to move copy to a record of its own and give up its share of the old one,
        // which brings the count back to 1.
        change(copy);
        EXPECT_EQ(Bytes(copy), expected);
        EXPECT_EQ(Bytes(first), "abc");
        EXPECT_EQ(first.getRecord()->refCount, 1);
    }
}

// The capacity is the size asked for plus the extra: 3 + 10 = 13, then 20 + 5 = 25. As long as the
// bytes fit, the block stays where it is. appendUnique goes the other way and cuts the capacity to
// the exact need, 6 + 1 = 7.
TEST(ByteBuffer, GrowsOnlyAsFarAsItIsAsked) {
    SSimpleBuffer buffer;
    buffer.append("abc", 3, 10);
    const unsigned char* const data = buffer.getData();
    buffer.append("def", 3);
    EXPECT_EQ(buffer.getBuffer(12), data);
    EXPECT_EQ(CapacityOf(buffer), 13u);

    buffer.reserve(20, 5);
    EXPECT_EQ(CapacityOf(buffer), 25u);
    buffer.getBuffer(30);
    EXPECT_EQ(CapacityOf(buffer), 30u);
    buffer.appendUnique("g", 1);
    EXPECT_EQ(CapacityOf(buffer), 7u);
    EXPECT_EQ(Bytes(buffer), "abcdefg");
}

TEST(ByteBuffer, AppendsItsOwnBytes) {
    SSimpleBuffer buffer("abc", 3);
    // The source lies in the block that this call has to replace, so the bytes must be copied
    // before the old block goes. The second append fits into the room that the first one left, and
    // so covers the case without a move.
    buffer.append(buffer.getData(), 3, 10);
    buffer.append(buffer.getData() + 1, 2);
    buffer.appendUnique(buffer.getData(), 1);
    EXPECT_EQ(Bytes(buffer), "abcabcbca");
}

TEST(ByteBuffer, ImpossibleSizesAreReportedAndChangeNothing) {
    // The first two exceed the capacity of 3. The others wrap in 32 bits: reserving UINT32_MAX - 1
    // with 10 extra would come to 8, so an unchecked sum would look like a modest request. The
    // sources are far shorter than the lengths claimed, so the check must come before any reading.
    const Change cases[] = {
        [](auto& b) { b.setSize(4); },
        [](auto& b) { b.setBytesUsed(4); },
        [](auto& b) { b.reserve(UINT32_MAX - 1, 10); },
        [](auto& b) { b.append("x", UINT32_MAX - 1); },
        [](auto& b) { b.append("xy", 2, UINT32_MAX - 1); },
        [](auto& b) { b.appendUnique("x", UINT32_MAX - 1); },
    };
    RecordingSink sink;
    for (const Change& change : cases) {
        SSimpleBuffer buffer("abc", 3);
        change(buffer);
        EXPECT_TRUE(sink.Reported(L"assert failure"));
        EXPECT_EQ(Bytes(buffer), "abc");
    }
}

TEST(ByteBuffer, FailedGrowthKeepsTheBytes) {
    SSimpleBuffer buffer("abc", 3);
    EXPECT_EQ(buffer.getBuffer(kMoreThanMemory), nullptr);
    EXPECT_FALSE(buffer.reserve(kMoreThanMemory));
    // On success allocate discards the contents, so it may let go of the old block only once it
    // has the new one.
    EXPECT_FALSE(buffer.allocate(kMoreThanMemory));
    buffer.append("d", 1, kMoreThanMemory);
    EXPECT_EQ(Bytes(buffer), "abc");
}

TEST(ByteBuffer, TakesOverABlockAndHandsItBack) {
    auto* const block = new unsigned char[2]{'h', 'i'};
    SSimpleBuffer buffer(block, 2, true);
    EXPECT_EQ(Bytes(buffer), "hi");
    // An unshared buffer gives up the very block it holds, without copying it.
    EXPECT_EQ(buffer.detach().get(), block);
    EXPECT_TRUE(buffer.isEmpty());
}

// The block belongs to setData in either case: it is adopted, or it is freed before the call
// returns. It is refused when the buffer has no storage to replace or when a shared buffer cannot
// get a record of its own.
TEST(ByteBuffer, SetDataTakesTheBlockWhetherItCanUseItOrNot) {
    const struct {
        const char* name;
        SSimpleBuffer (*make)();
        bool shared, memoryRunsOut, used;
    } cases[] = {
        {"private", [] { return SSimpleBuffer("abc", 3); }, false, false, true},
        {"shared", [] { return SSimpleBuffer("abc", 3); }, true, false, true},
        {"shared, without memory for a record", [] { return SSimpleBuffer("abc", 3); }, true, true, false},
        {"empty", [] { return SSimpleBuffer(); }, false, false, false},
        {"without a record", [] { return SSimpleBuffer(nullptr, 3); }, false, false, false},
    };
    RecordingSink sink;
    for (const auto& [name, make, shared, memoryRunsOut, used] : cases) {
        SCOPED_TRACE(name);
        SSimpleBuffer buffer = make();
        const SSimpleBuffer copy = shared ? buffer : SSimpleBuffer();
        const std::string before = Bytes(buffer);

        auto* const block = new unsigned char[3]{'x', 'y', 'z'};
        const FreeWatch watch(block);
        {
            // Memory runs out only around the call itself, because the block before it and the
            // checks after it need to allocate.
            std::optional<MemoryRunsOut> noMemory;
            if (memoryRunsOut)
                noMemory.emplace();
            EXPECT_EQ(buffer.setData(std::unique_ptr<unsigned char[]>(block)), used);
        }
        EXPECT_EQ(watch.Freed(), !used);
        EXPECT_EQ(buffer.getData() == block, used);
        // A refusal must leave the buffer with its old bytes, and the sharing copy keeps "abc" in
        // both cases.
        EXPECT_EQ(Bytes(buffer), used ? "xyz" : before);
        EXPECT_EQ(Bytes(copy), shared ? "abc" : "");
    }
}

TEST(ByteBuffer, WithoutARecordTakesNothingUntilItIsCleared) {
    RecordingSink sink;
    // A null source with a length is reported and leaves the buffer without a record, a state
    // different from empty. Writing to it is reported and does nothing, a copy of it is an
    // ordinary empty buffer, and clear makes it usable again.
    SSimpleBuffer buffer(nullptr, 3);
    EXPECT_TRUE(sink.Reported(L"(0 :"));

    buffer.append("a", 1);
    buffer.appendUnique("a", 1);
    buffer.setSize(1);
    EXPECT_EQ(buffer.getBuffer(1), nullptr);
    EXPECT_TRUE(sink.Reported(L"(buffer :"));
    EXPECT_TRUE(SSimpleBuffer(buffer).isEmpty());

    buffer.clear();
    buffer.append("a", 1);
    EXPECT_EQ(Bytes(buffer), "a");
}

}  // namespace
