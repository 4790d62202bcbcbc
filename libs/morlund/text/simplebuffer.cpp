#include "morlund/text/simplebuffer.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <utility>

#include "morlund/text/trace.h"

namespace MorlundS301 {
namespace {

// Null when memory has run out. Without `withBlock` the record awaits a block of that capacity.
std::unique_ptr<BufferRecord> NewRecord(unsigned capacity, bool withBlock = true) {
    try {
        auto record = std::make_unique<BufferRecord>(capacity);
        if (withBlock)
            record->block = std::make_unique_for_overwrite<unsigned char[]>(capacity);
        return record;
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

bool IsCounted(const BufferRecord* record) {
    return record && SInterlockedRead(record->refCount) != BufferRecord::kNeverCounted;
}

std::uint64_t WithExtra(std::uint64_t count, unsigned extra) {
    return extra == SSimpleBuffer::kNoExtra ? count : count + extra;
}

}  // namespace

// Its capacity of 1 lets a request for no bytes pass without an allocation.
constinit BufferRecord SSimpleBuffer::s_emptyRecord(1, BufferRecord::kNeverCounted);

// Records

BufferRecord::~BufferRecord() {
    // Windows deletes no file that is still mapped.
    view.reset();
    mappingHandle.reset();
    fileHandle.reset();
    if (deleteFileOnRelease)
        deleteFileOnRelease(fileName);
}

SSimpleBuffer::SSimpleBuffer(const void* bytes, unsigned count, bool takeOver) : buffer(nullptr) {
    if (!bytes || count == 0) {
        MORLUND_REPORT("0");
        return;
    }
    adopt(NewRecord(count, !takeOver));
    if (!MORLUND_CHECK(buffer))
        return;

    if (takeOver)
        buffer->block.reset(static_cast<unsigned char*>(const_cast<void*>(bytes)));
    else
        std::memcpy(buffer->data(), bytes, count);
    buffer->bytesUsed = count;
}

void SSimpleBuffer::attach(BufferRecord* buffer_) {
    if (!MORLUND_CHECK(buffer_ != 0) || buffer_ == buffer)
        return;
    if (IsCounted(buffer_))
        SInterlockedExchangeAdd(buffer_->refCount, 1);
    release();
    buffer = buffer_;
}

void SSimpleBuffer::adopt(std::unique_ptr<BufferRecord> record) {
    release();
    buffer = record.release();
}

void SSimpleBuffer::release() {
    BufferRecord* const record = std::exchange(buffer, nullptr);
    if (IsCounted(record) && SInterlockedExchangeAdd(record->refCount, -1) == 1)
        delete record;
}

bool SSimpleBuffer::allocate(unsigned capacity) {
    std::unique_ptr<BufferRecord> record = NewRecord(capacity);
    if (!record)
        return false;
    adopt(std::move(record));
    return true;
}

// Moves to a new record with the used bytes, followed by `added`, which may lie in the old one.
// Sizes arrive in 64 bits, so that none of the sums that lead here can wrap round.
bool SSimpleBuffer::reallocate(std::uint64_t capacity, Bytes added) {
    if (capacity > UINT32_MAX) {
        MORLUND_REPORT("0");
        return false;
    }
    std::unique_ptr<BufferRecord> record = NewRecord(capacity);
    if (!record)
        return false;

    std::ranges::copy(added, std::copy_n(getData(), getSize(), record->data()));
    record->bytesUsed = getSize() + added.size();
    adopt(std::move(record));
    return true;
}

// Writing

bool SSimpleBuffer::mustCopyToWrite() const {
    return buffer->IsMapped() || SInterlockedRead(buffer->refCount) > 1;
}

bool SSimpleBuffer::hasRoomFor(std::uint64_t count) const {
    return count < buffer->bytesAllocated && !mustCopyToWrite();
}

bool SSimpleBuffer::makeUnique() {
    return MORLUND_CHECK(buffer) && (!mustCopyToWrite() || reallocate(getSize()));
}

bool SSimpleBuffer::reserve(unsigned count, unsigned extra) {
    const unsigned wanted = std::max(count, getSize());
    return MORLUND_CHECK(buffer) && (hasRoomFor(wanted) || reallocate(WithExtra(wanted, extra)));
}

unsigned char* SSimpleBuffer::getBuffer(unsigned count) {
    if (!MORLUND_CHECK(buffer))
        return nullptr;
    const bool writable = count == kCurrentSize ? makeUnique() : (hasRoomFor(count) || reserve(count));
    return writable ? buffer->data() : nullptr;
}

void SSimpleBuffer::setSize(unsigned count) {
    if (!MORLUND_CHECK(buffer))
        return;
    // A copy has no room beyond the used bytes.
    if (mustCopyToWrite() && count > getSize())
        return MORLUND_REPORT("bytesUsed <= buffer->bytesAllocated");
    if (makeUnique())
        setBytesUsed(count);
}

void SSimpleBuffer::setBytesUsed(unsigned bytesUsed) {
    if (!MORLUND_CHECK(buffer) || bytesUsed == getSize())
        return;
    if (!IsCounted(buffer) || bytesUsed > buffer->bytesAllocated)
        return MORLUND_REPORT("bytesUsed <= buffer->bytesAllocated");
    if (!buffer->IsMapped() || makeUnique())
        buffer->bytesUsed = bytesUsed;
}

bool SSimpleBuffer::setData(std::unique_ptr<unsigned char[]> block) {
    if (!MORLUND_CHECK(IsCounted(buffer)) || !MORLUND_CHECK(block))
        return false;
    // The record's own block, handed back, is in place already.
    if (block == buffer->block) {
        block.release();
        return true;
    }
    if (mustCopyToWrite()) {
        std::unique_ptr<BufferRecord> record = NewRecord(buffer->bytesAllocated, false);
        if (!record)
            return false;
        record->bytesUsed = getSize();
        adopt(std::move(record));
    }
    buffer->block = std::move(block);
    return true;
}

void SSimpleBuffer::append(const void* bytes, unsigned count, unsigned extra) {
    if (!bytes || count == 0 || !MORLUND_CHECK(buffer))
        return;
    const std::uint64_t size = std::uint64_t{getSize()} + count;
    if (hasRoomFor(size)) {
        std::memmove(buffer->data() + getSize(), bytes, count);
        buffer->bytesUsed = size;
    } else if (!reallocate(WithExtra(size, extra), Bytes(static_cast<const unsigned char*>(bytes), count))) {
        MORLUND_REPORT("p");
    }
}

void SSimpleBuffer::appendUnique(const void* bytes, unsigned count) {
    if (bytes && count > 0 && buffer)
        reallocate(std::uint64_t{getSize()} + count, Bytes(static_cast<const unsigned char*>(bytes), count));
}

std::unique_ptr<unsigned char[]> SSimpleBuffer::detach() {
    if (!IsCounted(buffer))
        return nullptr;
    if (mustCopyToWrite()) {
        MORLUND_TRACE(kTraceGeneral, L"SSimpleBuffer::detach() copying buffer before detaching");
        if (!makeUnique()) {
            MORLUND_TRACE(kTraceGeneral, L"DetachableSSimpleBuffer:: memory allocation failure?");
            return nullptr;
        }
    }
    if (SInterlockedRead(buffer->refCount) != 1)
        MORLUND_REPORT("buffer->refCount.read() == 1");

    std::unique_ptr<unsigned char[]> block = std::move(buffer->block);
    clear();
    return block;
}

}  // namespace MorlundS301
