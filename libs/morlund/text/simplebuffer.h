// The library's byte buffer: one pointer to a counted record that copies share and that a writer first
// makes its own.
//
// Nothing here throws. An operation that lacks memory, or is given an impossible size, changes nothing.
// Buffers that share a record may live on different threads; one buffer is used by one thread at a time.
// The members that work on files are defined in files/simplebufferfiles.cpp.
#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "morlund/base/owner.h"
#include "morlund/text/sstring.h"

namespace MorlundS301 {

// The bytes lie either in a block of the heap or in a read-only view of a file.
struct BufferRecord {
    static constexpr long kNeverCounted = -1;

    constexpr explicit BufferRecord(unsigned capacity, long count = 1)
        : refCount(count), bytesAllocated(capacity) {}
    ~BufferRecord();

    bool MapFile(const SWCharString& name);
    bool IsMapped() const { return view != nullptr; }
    unsigned char* data() const { return IsMapped() ? view.get() : block.get(); }

    long refCount;
    unsigned bytesUsed = 0;
    unsigned bytesAllocated;
    std::unique_ptr<unsigned char[]> block;

    // Null to keep the file. As a pointer it spares users of plain bytes the library's file code.
    void (*deleteFileOnRelease)(const SWCharString&) = nullptr;
    SWCharString fileName;
    OwnedHandle fileHandle;
    OwnedHandle mappingHandle;
    Owner<unsigned char*, UnmapViewOfFile> view;
};

class SSimpleBuffer {
public:
    static constexpr unsigned kCurrentSize = UINT32_MAX;
    static constexpr unsigned kNoExtra = UINT32_MAX;

    SSimpleBuffer() = default;
    SSimpleBuffer(const SSimpleBuffer& other) : buffer(nullptr) { attach(other.buffer); }

    // Copies the bytes or, with `takeOver`, adopts their block, which comes from new[]. Without bytes or
    // memory the buffer has no record and the block stays the caller's.
    SSimpleBuffer(const void* bytes, unsigned count, bool takeOver = false);

    virtual ~SSimpleBuffer() { release(); }

    SSimpleBuffer& operator=(const SSimpleBuffer& other) {
        attach(other.buffer);
        return *this;
    }

    BufferRecord* getRecord() const { return buffer; }
    void attach(BufferRecord* buffer_);
    void clear() { attach(&s_emptyRecord); }

    // Leaves the buffer without a record: it reads as empty, and takes no bytes until it is given another.
    void release();

    unsigned getSize() const { return buffer ? buffer->bytesUsed : 0; }
    bool isEmpty() const { return getSize() == 0; }
    const unsigned char* getData() const { return buffer ? buffer->data() : nullptr; }

    // The bytes, for writing, with room for `count`. Null if there is no room to give.
    unsigned char* getBuffer(unsigned count = kCurrentSize);

    // Both set the size within the capacity. setBytesUsed does so for all who share the record.
    void setSize(unsigned count);
    void setBytesUsed(unsigned bytesUsed);

    // Puts a block from new[], as large as the capacity, in the place of the bytes, which keep their size. A
    // record that others share, or a mapped one, is left as it is, and the buffer moves to a record of its
    // own around the block. The block is the buffer's in every case: where it cannot be put in place (on the
    // empty record, without a record, or without memory for a new one), it is freed. Returns whether it was
    // put in place.
    bool setData(std::unique_ptr<unsigned char[]> block);

    // Each tells whether it succeeded. allocate drops the bytes, the other two keep them.
    bool makeUnique();
    bool allocate(unsigned capacity);
    bool reserve(unsigned count, unsigned extra = kNoExtra);

    // A buffer that has to grow grows to the new size and `extra`, no further.
    void append(const void* bytes, unsigned count, unsigned extra = kNoExtra);

    // Always moves to a record of exactly the new size.
    void appendUnique(const void* bytes, unsigned count);

    // Hands out the bytes and leaves the buffer empty.
    std::unique_ptr<unsigned char[]> detach();

    // An empty buffer creates no file, but a file that is there it empties, or without `overwrite` refuses,
    // as any save would.
    bool saveToFile(const SWCharString& fileName, bool overwrite) const;

    // Reads the file, or maps it, which fails for an empty one. A failure leaves the buffer empty.
    // With `deleteOnRelease` the file goes when the last buffer lets go of the record.
    bool loadFromFile(const SWCharString& fileName, bool mapped = false, bool deleteOnRelease = false);

private:
    using Bytes = std::span<const unsigned char>;

    // The record of every buffer that has no bytes of its own.
    static BufferRecord s_emptyRecord;

    bool mustCopyToWrite() const;
    bool hasRoomFor(std::uint64_t count) const;
    bool reallocate(std::uint64_t capacity, Bytes added = {});
    void adopt(std::unique_ptr<BufferRecord> record);

    BufferRecord* buffer = &s_emptyRecord;
};

}  // namespace MorlundS301
