// What the source files of SFileSys share. Not for its callers.
#pragma once

#include <cerrno>

#include "morlund/base/check.h"
#include "morlund/files/sfilesys.h"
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

inline Cause Win32Cause(DWORD code = GetLastError()) {
    return {SFileSys::Win32ErrorToReason(code), GetSystemErrorText(code)};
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

// The path from its root, without dot segments; as it stands if Windows makes nothing of it.
SWCharString FullPath(const SWCharString& path);

// A function that older systems lack; null there.
template <class Function>
Function* KernelFunction(const char* name) {
    const HMODULE hKernel = GetModuleHandleW(L"kernel32.dll");
    MORLUND_CHECK(hKernel != NULL);
    return reinterpret_cast<Function*>(reinterpret_cast<void*>(GetProcAddress(hKernel, name)));
}

}  // namespace MorlundS301::filesys
