// A file of bytes, or of UTF-8 text, on a descriptor of the run-time. Every failure throws SFileException.
#pragma once

#include <cstdint>
#include <cstdio>

#include "morlund/files/sfileexception.h"
#include "morlund/platform/errortext.h"

// The origins of SFile are those of the run-time. The run-time's SEEK_END is a macro that would turn
// SFile::SEEK_END into SFile::2, so here it names itself, and a constant of the global namespace takes its
// place: both SEEK_END and SFile::SEEK_END can be written wherever this header is in sight.
static_assert(SEEK_END == 2, "the run-time's SEEK_END is the member's value");
#undef SEEK_END
#define SEEK_END SEEK_END
inline constexpr int SEEK_END = 2;

namespace MorlundS301 {

class SFile {
public:
    // Access flags.
    static constexpr int READ_ONLY = 0;
    static constexpr int WRITE_ONLY = 1;
    static constexpr int READ_WRITE = 2;
    static constexpr int APPEND = 8;
    static constexpr int RANDOM = 0x10;
    static constexpr int SEQUENTIAL = 0x20;
    static constexpr int TEMPORARY = 0x40;
    static constexpr int NO_INHERIT = 0x80;
    static constexpr int CREATE = 0x100;
    static constexpr int TRUNCATE = 0x200;
    static constexpr int EXCLUSIVE = 0x400;

    // Permissions. Windows has none for the group and for others.
    static constexpr int USER_READ = 0x100;
    static constexpr int USER_WRITE = 0x80;
    static constexpr int USER_EXECUTE = 0x40;
    static constexpr int USER_RWX = USER_READ | USER_WRITE | USER_EXECUTE;
    static constexpr int GROUP_READ = 0, GROUP_WRITE = 0, GROUP_EXECUTE = 0, GROUP_RWX = 0;
    static constexpr int OTHERS_READ = 0, OTHERS_WRITE = 0, OTHERS_EXECUTE = 0, OTHERS_RWX = 0;
    static constexpr int READ_ONLY_PERMISSION = USER_READ;
    static constexpr int FULL_PERMISSION = USER_RWX;

    // A marker for SFileSys, which replaces it by FULL_PERMISSION.
    static constexpr int DEFAULT_PERMISSION = 0x60000000;

    // Share modes.
    static constexpr int DENY_READ_WRITE = 0x10;
    static constexpr int DENY_WRITE = 0x20;
    static constexpr int DENY_READ = 0x30;
    static constexpr int DENY_NONE = 0x40;

    // Origins.
    static constexpr int SEEK_BEGIN = 0;
    static constexpr int SEEK_CURRENT = 1;
    static constexpr int SEEK_END = 2;

    SFile() = default;
    explicit SFile(const SWCharString& name) : m_name(name) {}
    SFile(const SWCharString& name, int flags, int permission, int share);
    SFile(const SFile&) = delete;
    SFile& operator=(const SFile&) = delete;
    virtual ~SFile() { close(); }

    // A file that is open already is closed first.
    void open(int flags, int permission, int share);
    void open(const SWCharString& name, int flags, int permission, int share);
    void close();
    bool isOpen() const { return m_fd != kNoDescriptor; }

    // Both return the bytes moved, which may be fewer than `count`.
    unsigned read(void* buffer, unsigned count);
    unsigned write(const void* buffer, unsigned count);

    // Returns the bytes written. No terminator is among them.
    unsigned write(const SWCharString& text);

    // The rest of the file.
    SWCharString readAll();

    // The text up to the next line feed, without carriage returns and 0 bytes. Empty at the end.
    SWCharString readLine();

    // Does nothing for a file that was opened only for reading.
    void flush();

    // Both return the new position. The forms of a long refuse a position or size beyond it, and leave the
    // position as it was.
    long seek(int origin, long offset);
    std::int64_t seek64(int origin, std::int64_t offset);

    long tell() { return seek(SEEK_CURRENT, 0); }
    long size();
    std::int64_t size64();
    bool eof();

    static SWCharString ErrnoText(int errorNumber) { return MorlundS301::ErrnoText(errorNumber); }

private:
    static constexpr int kNoFlags = -1;
    static constexpr int kNoDescriptor = -1;

    void requireOpen(SFileException::Type operation) const;
    std::int64_t remainingBytes();

    // Passes on the result of a call of the run-time, unless that is -1.
    template <class Result>
    Result checked(SFileException::Type operation, Result result) const {
        if (result == -1)
            throwErrno(operation);
        return result;
    }

    [[noreturn]] void throwErrno(SFileException::Type operation) const;

    SWCharString m_name;
    int m_flags = kNoFlags;  // of the last successful open
    int m_fd = kNoDescriptor;
};

}  // namespace MorlundS301
