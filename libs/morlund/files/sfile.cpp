#include "morlund/files/sfile.h"

#include <fcntl.h>
#include <io.h>

#include <algorithm>
#include <cerrno>
#include <new>
#include <string>
#include <utility>

#include "morlund/base/check.h"
#include "morlund/text/mbcscodesetconverter.h"

namespace MorlundS301 {
namespace {

using Type = SFileException::Type;
using Reason = SFileException::Reason;

// How often a file may deliver nothing, though it has not ended, before reading is given up.
constexpr int kMaxEmptyReads = 10;

// Most lines fit into one such read.
constexpr unsigned kLineChunk = 512;

SFileException OutOfMemory(const SWCharString& fileName) {
    return {Type::Read, 0, fileName, Reason::OutOfMemory, ErrnoText(ENOMEM)};
}

}  // namespace

SFile::SFile(const SWCharString& name, int flags, int permission, int share) : m_name(name) {
    open(flags, permission, share);
}

void SFile::open(int flags, int permission, int share) {
    close();
    if (flags == kNoFlags)
        throw SFileException(Type::Open, 0, m_name, Reason::Other, L"No file access mode provided.");
    m_fd = checked(Type::Open, _wsopen(m_name.getString(), flags | _O_BINARY, share, permission));
    m_flags = flags | _O_BINARY;
}

void SFile::open(const SWCharString& name, int flags, int permission, int share) {
    m_name = name;
    open(flags, permission, share);
}

void SFile::close() {
    if (isOpen())
        _close(std::exchange(m_fd, kNoDescriptor));
}

unsigned SFile::read(void* buffer, unsigned count) {
    requireOpen(Type::Read);
    return checked(Type::Read, _read(m_fd, buffer, count));
}

unsigned SFile::write(const void* buffer, unsigned count) {
    requireOpen(Type::Write);
    return checked(Type::Write, _write(m_fd, buffer, count));
}

unsigned SFile::write(const SWCharString& text) {
    const SSimpleBuffer terminated = MBCSCodesetConverter::WideToUtf8(text);
    return terminated.isEmpty() ? 0 : write(terminated.getData(), terminated.getSize() - 1);
}

SWCharString SFile::readAll() try {
    const std::int64_t remaining = remainingBytes();
    if (std::cmp_greater(remaining, std::string().max_size()))
        throw OutOfMemory(m_name);

    std::string bytes(remaining, '\0');
    int emptyReads = 0;
    for (std::size_t arrived = 0; arrived < bytes.size();) {
        if (emptyReads == kMaxEmptyReads || eof())
            throwErrno(Type::Read);
        const unsigned count = read(&bytes[arrived], bytes.size() - arrived);
        arrived += count;
        emptyReads += count == 0;
    }
    return MBCSCodesetConverter::Utf8ToWide(bytes.c_str());
} catch (const std::bad_alloc&) {
    throw OutOfMemory(m_name);
}

SWCharString SFile::readLine() try {
    std::string line;
    for (int emptyReads = 0; emptyReads < kMaxEmptyReads && !eof();) {
        char buffer[kLineChunk];
        const std::string_view chunk(buffer, read(buffer, kLineChunk));
        const std::size_t lineFeed = chunk.find('\n');
        line += chunk.substr(0, lineFeed);
        if (lineFeed != chunk.npos) {
            const std::int64_t readTooFar = chunk.size() - (lineFeed + 1);
            seek64(SEEK_CURRENT, -readTooFar);
            break;
        }
        emptyReads += chunk.empty();
    }
    std::erase_if(line, [](char byte) { return byte == '\r' || byte == '\0'; });
    return MBCSCodesetConverter::Utf8ToWide(line.c_str());
} catch (const std::bad_alloc&) {
    MORLUND_REPORT("wholebuffer");
    throw OutOfMemory(m_name);
}

void SFile::flush() {
    if (!(m_flags & (WRITE_ONLY | READ_WRITE)))
        return;
    if (!isOpen())
        throw SFileException(Type::Flush, EBADF, m_name);
    checked(Type::Flush, _commit(m_fd));
}

// A position that a long cannot hold is refused, and the file stays where it was, rather than be told as
// another position.
long SFile::seek(int origin, long offset) {
    const std::int64_t before = seek64(SEEK_CURRENT, 0);
    const std::int64_t position = seek64(origin, offset);
    if (std::in_range<long>(position))
        return position;
    seek64(SEEK_BEGIN, before);
    throw SFileException(Type::Seek, EINVAL, m_name);
}

long SFile::size() {
    const std::int64_t end = size64();
    if (!std::in_range<long>(end))
        throw SFileException(Type::Seek, EINVAL, m_name);
    return end;
}

bool SFile::eof() {
    return remainingBytes() == 0;
}

std::int64_t SFile::remainingBytes() {
    return std::max<std::int64_t>(size64() - seek64(SEEK_CURRENT, 0), 0);
}

void SFile::requireOpen(Type operation) const {
    if (!isOpen())
        throw SFileException(operation, 0, m_name, Reason::NotOpen, L"File not opened yet.");
}

void SFile::throwErrno(Type operation) const {
    const int errorNumber = errno;
    throw SFileException(operation, errorNumber, m_name);
}

}  // namespace MorlundS301
