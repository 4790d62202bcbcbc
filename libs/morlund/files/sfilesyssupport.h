// What the source files of SFileSys share. Not for its callers.
#pragma once

#include <cerrno>
#include <optional>

#include "morlund/base/check.h"
#include "morlund/base/owner.h"
#include "morlund/files/sfilesys.h"
#include "morlund/platform/errortext.h"
#include "morlund/text/sstringhelper.h"

namespace MorlundS301::filesys {

using Type = SFileSysException::Type;
using Reason = SFileSysException::Reason;

constexpr wchar_t kSeparator = L'\\';

// Why something failed, as an exception tells it.
struct Cause {
    Reason reason;
    SWCharString text;
};

inline Cause ErrnoCause(int errorNumber = errno) {
    return {SFileSys::ErrnoToReason(errorNumber), ErrnoText(errorNumber)};
}

// In a language that the system has, so that no reason is lost for want of the user's.
inline Cause Win32Cause(DWORD code = GetLastError()) {
    return {SFileSys::Win32ErrorToReason(code), GetSystemErrorText(code, kFirstLanguageWithText)};
}

// A path of the wrong form or kind, in the run-time's words.
inline Cause InvalidPathCause(int errorNumber) {
    return {Reason::InvalidPath, ErrnoText(errorNumber)};
}

// The function's name is a plain pointer, so that passing it cannot disturb errno or the last error.
[[noreturn]] inline void Fail(Type type, const Cause& cause, const SWCharString& path,
                              const wchar_t* function, const SWCharString& secondPath = {}) {
    throw SFileSysException(type, cause.reason, path, cause.text, secondPath, function);
}

// A size beyond what the caller's 32 bits hold, which cut would tell of less than there is.
[[noreturn]] inline void FailTooLarge(const SWCharString& path, const wchar_t* function) {
    Fail(Type::Size, {Reason::TooLarge, ErrnoText(EFBIG)}, path, function, L"Size of file exceeds 4 GBytes.");
}

inline void RequireExisting(const SWCharString& path, const wchar_t* function) {
    if (!SFileSys::exists(path))
        Fail(Type::NotFound, ErrnoCause(ENOENT), path, function);
}

inline SWCharString WithSeparator(SWCharString path) {
    SStringHelper::AddTrailingChar(path, kSeparator);
    return path;
}

inline SWCharString WithoutSeparator(SWCharString path) {
    SStringHelper::RemoveTrailingSeparator(path, kSeparator);
    return path;
}

// The drive and the directories, up to the last separator.
inline SWCharString DirectoryPart(const SWCharString& path) {
    SWCharString directory, name, extension;
    SStringHelper::SplitPath(path, directory, name, extension);
    return directory;
}

// A handle that serves only for questions, and is in nobody's way. Null on failure.
inline OwnedHandle OpenToExamine(const SWCharString& path, DWORD flags = 0) {
    constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
    return OwnIfValid(CreateFileW(path.getString(), 0, kShareAll, nullptr, OPEN_EXISTING,
                                  FILE_FLAG_BACKUP_SEMANTICS | flags, nullptr));
}

// Why no directory stands at `path`: a file does, or a link that leads nowhere. Nothing if a directory does,
// or if what stands there cannot be examined, since it may be one.
std::optional<Cause> NoDirectoryCause(const SWCharString& path);

// A symbolic link or a junction.
bool IsLink(const SWCharString& path);

// Windows removes a link itself. Wine, in whatever way it is asked, removes the target of a Unix link. There,
// an existing entry that cannot be examined counts as a link.
bool RemovalWouldTakeTarget(const SWCharString& path);

// Whether writing at `path` would write where a link leads, rather than in the entry's own place. An existing
// entry that cannot be examined may be a link, as above.
bool WritingWouldReachTarget(const SWCharString& path);

// A function that not every system has; null where it is missing.
template <class Function>
Function* KernelFunction(const char* name) {
    const HMODULE hKernel = GetModuleHandleW(L"kernel32.dll");
    MORLUND_CHECK(hKernel != NULL);
    return reinterpret_cast<Function*>(reinterpret_cast<void*>(GetProcAddress(hKernel, name)));
}

}  // namespace MorlundS301::filesys
