// The members of the byte buffer that work on files.

#include <windows.h>

#include <new>

#include "morlund/files/sfile.h"
#include "morlund/files/sfilesys.h"
#include "morlund/text/simplebuffer.h"
#include "morlund/text/trace.h"

namespace MorlundS301 {
namespace {

constexpr wchar_t kCannotOpen[] =
    L"SSimpleBuffer::saveToFile: could not open file %1 for writing.  Reason: %2.";
constexpr wchar_t kCannotWrite[] = L"SSimpleBuffer::saveToFile: could not write to file %1.  Reason: %2";
constexpr wchar_t kCannotRead[] = L"SSimpleBuffer::loadFromFile: could not read from file %1. Reason: %2\n";
constexpr wchar_t kCannotDelete[] = L"SSimpleBuffer could not delete file %1. Reason is: %2.\n";
constexpr wchar_t kCannotOpenForMapping[] = L"could not open file %s for memory-mapped reading. Errno is %d";
constexpr wchar_t kCannotMap[] = L"could not create file mapping on file %s. Errno is %d";

// The reason is a text too, so it is asked for within the trace, which is lost if memory runs out.
void TraceFailure(const wchar_t* pattern, const SWCharString& fileName, const auto& reason) {
    MORLUND_TRACE(kTraceGeneral, (SMessageFormatter(pattern) << fileName << reason()).Format());
}

void TraceLastError(const wchar_t* pattern, const SWCharString& fileName) {
    const DWORD error = GetLastError();
    MORLUND_TRACE(kTraceGeneral, FormatString(pattern, fileName, error));
}

bool ReadWhole(const SWCharString& fileName, SSimpleBuffer& bytes) try {
    SFile file(fileName, SFile::READ_ONLY, SFile::USER_RWX, SFile::DENY_NONE);
    const std::int64_t size = file.size64();
    if (size > UINT32_MAX || !bytes.allocate(size))
        return false;
    bytes.setSize(size);
    return file.read(bytes.getBuffer(), size) == size;
} catch (const SFileException& failure) {
    TraceFailure(kCannotRead, fileName, [&] { return failure.getMessage(); });
    return false;
} catch (const std::bad_alloc&) {
    return false;
}

void RemoveQuietly(const SWCharString& fileName) try {
    SFileSys::remove(fileName);
} catch (const SFileSysException& failure) {
    TraceFailure(kCannotDelete, fileName, [&] { return failure.getFullMessage(); });
} catch (const std::bad_alloc&) {
    // The file stays.
}

}  // namespace

// Handles that are made without security attributes are not inherited.
bool BufferRecord::MapFile(const SWCharString& name) try {
    OwnedHandle file =
        OwnIfValid(CreateFileW(name.getString(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                               FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    if (!file) {
        TraceLastError(kCannotOpenForMapping, name);
        return false;
    }
    const DWORD size = GetFileSize(file.get(), nullptr);
    if (size == INVALID_FILE_SIZE)
        return false;

    OwnedHandle mapping(CreateFileMappingW(file.get(), nullptr, PAGE_READONLY, 0, 0, nullptr));
    if (!mapping) {
        TraceLastError(kCannotMap, name);
        return false;
    }
    view.reset(static_cast<unsigned char*>(MapViewOfFile(mapping.get(), FILE_MAP_READ, 0, 0, 0)));
    if (!view)
        return false;

    fileHandle = std::move(file);
    mappingHandle = std::move(mapping);
    bytesUsed = bytesAllocated = size;
    return true;
} catch (...) {
    MORLUND_REPORT("false");
    return false;
}

bool SSimpleBuffer::saveToFile(const SWCharString& fileName, bool overwrite) const {
    // No bytes need no file. A file that is there is emptied, or refused without overwrite, as by any other
    // save: else it would keep other bytes than those saved.
    if (isEmpty() && !SFileSys::exists(fileName))
        return true;
    SFile file(fileName);
    try {
        file.open(SFile::WRITE_ONLY | SFile::CREATE | (overwrite ? SFile::TRUNCATE : SFile::EXCLUSIVE),
                  SFile::USER_RWX, SFile::DENY_NONE);
        return isEmpty() || file.write(getData(), getSize()) == getSize();
    } catch (const SFileException& failure) {
        TraceFailure(file.isOpen() ? kCannotWrite : kCannotOpen, fileName,
                     [&] { return failure.getMessage(); });
        return false;
    } catch (const std::bad_alloc&) {
        // Even the exception that tells of a failure needs memory.
        return false;
    }
}

bool SSimpleBuffer::loadFromFile(const SWCharString& fileName, bool mapped, bool deleteOnRelease) try {
    clear();
    // The current directory may change before the release.
    const SWCharString fullName = deleteOnRelease ? filesys::FullPath(fileName) : SWCharString();
    SSimpleBuffer loaded;
    if (!(mapped ? loaded.allocate(0) && loaded.buffer->MapFile(fileName) : ReadWhole(fileName, loaded)))
        return false;
    if (deleteOnRelease) {
        loaded.buffer->deleteFileOnRelease = RemoveQuietly;
        loaded.buffer->fileName = fullName;
    }
    *this = loaded;
    return true;
} catch (const std::bad_alloc&) {
    return false;
}

}  // namespace MorlundS301
