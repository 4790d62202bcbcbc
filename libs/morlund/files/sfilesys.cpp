// The functions of SFileSys for single entries and their names.

#include "morlund/files/sfilesys.h"

#include <direct.h>
#include <io.h>
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <limits>
#include <new>

#include "morlund/files/sfilesyssupport.h"
#include "morlund/files/ssfilesearch.h"
#include "morlund/text/trace.h"
#include "morlund/time/sic_sdatetime_systemtime.h"

namespace MorlundS301 {

using namespace filesys;

namespace {

constexpr int kExistenceOnly = 0;

bool IsBareDrive(const SWCharString& path) {
    return path.getNChars() == 2 && path.view()[1] == L':';
}

WIN32_FIND_DATAW ExistingEntryInfo(const SWCharString& path, const wchar_t* function) {
    RequireExisting(path, function);
    return SFileSys::GetEntryInfo(path, function);
}

int ModeOf(const SWCharString& path, const wchar_t* function) {
    struct _stati64 status;
    if (_wstati64(path.getString(), &status) != 0)
        Fail(Type::SetAttributes, ErrnoCause(), path, function);
    return status.st_mode;
}

// False, with the last error set, if a step fails.
bool SetFileTimes(const OwnedHandle& file, const SYSTEMTIME& utc) {
    FILETIME time;
    return file && SystemTimeToFileTime(&utc, &time) && SetFileTime(file.get(), nullptr, &time, &time);
}

template <class Size>
void RemoveMatches(const SWCharString& dir, const SWCharString& pattern, Size& removedBytes,
                   const wchar_t* function) {
    if (!SFileSys::exists(dir))
        return;
    if (!SFileSys::isDir(dir))
        Fail(Type::RemoveContent, InvalidPathCause(ENOTDIR), dir, function);

    SSFileSearch search;
    search.Init(pattern, {dir}, false, false, false);
    std::uint64_t sum = 0;
    SWCharString tooLarge;  // the match that took the sum beyond what `removedBytes` holds
    for (SWCharString path; search.FindNext(path, true);) {
        try {
            const std::uint64_t size = SFileSys::sizeEx(path);
            SFileSys::remove(path);
            sum += size;
            if (sum > std::numeric_limits<Size>::max() && tooLarge.isEmpty())
                tooLarge = path;
        } catch (const SFileSysException& error) {
            MORLUND_TRACE_STRING("SFileSys::removeContent: Can't remove file %s. Reason: %s\n", path,
                                 error.getFullMessage());
        }
    }
    removedBytes = static_cast<Size>(std::min<std::uint64_t>(sum, std::numeric_limits<Size>::max()));
    // What could not be listed could not be removed either.
    if (const DWORD failure = search.GetFailure(); failure != ERROR_SUCCESS)
        Fail(Type::RemoveContent, Win32Cause(failure), dir, function);
    // Everything went, but a cut sum would tell of less.
    if (!tooLarge.isEmpty())
        FailTooLarge(tooLarge, function);
}

// What sets this process and this moment apart.
SWCharString UniqueStamp() {
    static const SDateTime kEpoch(1997, 1, 1, STimeOfDay(0));
    return SStringConv::ToString(GetCurrentProcessId(), kHexadecimal) +
           SStringConv::ToString((SDateTime::Now() - kEpoch).TotalMilliseconds(), kHexadecimal);
}

SWCharString NextCounterText() {
    static std::atomic<long> counter = -1;
    return SStringConv::ToString(++counter, kHexadecimal);
}

void MakeDirectoriesFor(const SWCharString& path, int permission) {
    // A directory can be read only by those who may enter it.
    if (permission & SFile::USER_READ)
        permission |= SFile::USER_EXECUTE;
    try {
        SFileSys::makeDirectories(DirectoryPart(path), permission);
    } catch (const SFileSysException& error) {
        MORLUND_TRACE(kTraceGeneral, L"SFileSys::getUniqueFilenameHelper: fail to create directories. " +
                                         error.getMessage());
        throw;
    }
}

// False if somebody else was quicker.
bool CreateNewFile(const SWCharString& path, int permission, const SWCharString& dir) {
    try {
        const SFile file(path, SFile::CREATE | SFile::EXCLUSIVE, permission, SFile::DENY_NONE);
        return true;
    } catch (const SFileException& error) {
        if (error.getErrorNumber() == EEXIST)
            return false;
        MORLUND_TRACE(
            kTraceGeneral,
            L"SFileSys::getUniqueFilenameHelper: Fail to create uniquely-named file. " + error.getMessage());
        Fail(Type::UniqueName, ErrnoCause(error.getErrorNumber()), dir, L"getUniqueFilenameHelper");
    }
}

}  // namespace

// A path whose separator cannot be cut for want of memory is one that cannot be examined.
bool SFileSys::exists(SWCharString path) try {
    if (path.isEmpty())
        return false;
    const int error = accessError(WithoutSeparator(std::move(path)), kExistenceOnly);
    return error != ENOENT && error != EINVAL;
} catch (const std::bad_alloc&) {
    return true;
}

int SFileSys::accessError(const SWCharString& path, int mode) {
    return _waccess(path.getString(), mode) == 0 ? 0 : errno;
}

bool SFileSys::isDrive(const SWCharString& path) {
    RequireExisting(path, L"isDrive");
    return IsBareDrive(path);
}

bool SFileSys::isDir(const SWCharString& path) {
    RequireExisting(path, L"isDir");
    if (IsBareDrive(path))
        return false;

    const DWORD attributes = GetFileAttributesW(path.getString());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        const Cause cause = Win32Cause();
        SMessageFormatter message(L"Failed to get file attribute for file: %1, error: %2");
        MORLUND_TRACE(kTraceGeneral, (message << path << cause.text).Format());
        Fail(Type::GetAttributes, cause, path, L"isDir");
    }
    return attributes & FILE_ATTRIBUTE_DIRECTORY;
}

bool SFileSys::isFile(const SWCharString& path) {
    RequireExisting(path, L"isFile");
    return !IsBareDrive(path) && !isDir(path);
}

void SFileSys::remove(const SWCharString& path) try {
    if (RemovalWouldTakeTarget(path))
        Fail(Type::Remove, Win32Cause(ERROR_NOT_SUPPORTED), path, L"remove");
    // A separator at the end names a directory, which a file is not.
    if (path.view().ends_with(kSeparator)) {
        if (const std::optional<Cause> cause = NoDirectoryCause(path); cause && exists(path))
            Fail(Type::Remove, *cause, path, L"remove");
    }
    if (isDir(path)) {
        if (_wrmdir(path.getString()) != 0)
            Fail(Type::Remove, ErrnoCause(), path, L"remove");
    } else if (!DeleteFileW(path.getString())) {
        Fail(Type::Remove, Win32Cause(), path, L"remove");
    }
} catch (const SFileSysException& error) {
    // Only what is not there has gone already.
    if (error.getReasonCode() != Reason::NotFound || exists(path))
        throw;
}

void SFileSys::removeContent(const SWCharString& dir, const SWCharString& pattern,
                             std::uint32_t& removedBytes) {
    RemoveMatches(dir, pattern, removedBytes, L"removeContent");
}

void SFileSys::removeContentEx(const SWCharString& dir, const SWCharString& pattern,
                               std::uint64_t& removedBytes) {
    RemoveMatches(dir, pattern, removedBytes, L"removeContentEx");
}

void SFileSys::renameFile(const SWCharString& from, const SWCharString& to) {
    constexpr auto kFunction = L"renameFile";
    RequireExisting(from, kFunction);
    if (isDir(from)) {
        MORLUND_REPORT("false", "SFileSys::renameFile: Directory rename not supported\n");
        Fail(Type::Rename, InvalidPathCause(EISDIR), from, kFunction, to);
    }

    if (const auto moveFile = KernelFunction<decltype(MoveFileExW)>("MoveFileExW")) {
        if (!moveFile(from.getString(), to.getString(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_COPY_ALLOWED))
            Fail(Type::Rename, Win32Cause(), from, kFunction, to);
    } else {
        if (!CopyFileW(from.getString(), to.getString(), FALSE))
            Fail(Type::Rename, Win32Cause(), from, kFunction, to);
        remove(from);
    }
}

WIN32_FIND_DATAW SFileSys::GetEntryInfo(const SWCharString& path, const SWCharString& functionName) {
    // No directory lists a share, so a directory on one is looked up in itself.
    const bool viaDotEntry = isUNC(path) && isDir(path);
    const SWCharString query =
        viaDotEntry ? SWCharString(WithSeparator(path) + L"*") : WithoutSeparator(path);

    // A name with wildcards is a pattern, which the system also tries on the short names that it makes.
    const std::wstring_view lastPart = query.view().substr(FileNamePatternStart(query.view()));
    const bool isPattern = lastPart.find_first_of(L"*?<>\"") != std::wstring_view::npos;
    const auto isWanted = [&](const WIN32_FIND_DATAW& entry) {
        return viaDotEntry ? std::wstring_view(entry.cFileName) == L"."
                           : !isPattern || FitsFileNamePattern(entry.cFileName, lastPart);
    };

    WIN32_FIND_DATAW entry;
    const auto search = OwnIfValid<OwnedSearchHandle>(FindFirstFileW(query.getString(), &entry));
    if (!search)
        Fail(Type::GetAttributes, Win32Cause(), path, functionName.getString());
    while (!isWanted(entry)) {
        if (FindNextFileW(search.get(), &entry))
            continue;
        if (viaDotEntry)
            Fail(Type::NotFound, ErrnoCause(ENOENT), path, functionName.getString());
        Fail(Type::GetAttributes, Win32Cause(ERROR_FILE_NOT_FOUND), path, functionName.getString());
    }
    return entry;
}

std::uint32_t SFileSys::size(const SWCharString& path) {
    return ExistingEntryInfo(path, L"size").nFileSizeLow;
}

std::uint64_t SFileSys::sizeEx(const SWCharString& path) {
    const WIN32_FIND_DATAW entry = ExistingEntryInfo(path, L"sizeEx");
    return std::uint64_t{entry.nFileSizeHigh} << 32 | entry.nFileSizeLow;
}

SDateTime SFileSys::getLastModifiedTime(const SWCharString& path) {
    constexpr auto kFunction = L"getLastModifiedTime";
    const FILETIME time = ExistingEntryInfo(path, kFunction).ftLastWriteTime;
    SYSTEMTIME utc;
    if (!FileTimeToSystemTime(&time, &utc))
        Fail(Type::GetAttributes, Win32Cause(), path, kFunction);
    return SDateTimeFromSystemTime(&utc, STimeZone::TZ_UTC());
}

void SFileSys::setLastModifiedTime(const SWCharString& path, const SDateTime& time) {
    constexpr auto kFunction = L"setLastModifiedTime";
    RequireExisting(path, kFunction);
    if (isDir(path))
        MORLUND_REPORT("false", "Not implemented for directories");

    const SYSTEMTIME utc = SDateTimeToSystemTime(&time, STimeZone::TZ_UTC());
    const DWORD attributes = GetFileAttributesW(path.getString());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        Fail(Type::SetAttributes, Win32Cause(), path, kFunction);
    const OwnedHandle file = OwnIfValid(CreateFileW(path.getString(), GENERIC_READ | GENERIC_WRITE, 0,
                                                    nullptr, OPEN_EXISTING, attributes, nullptr));
    if (!SetFileTimes(file, utc))
        Fail(Type::SetAttributes, Win32Cause(), path, kFunction);
}

bool SFileSys::HasOwnerExePermission(const SWCharString& path) {
    return HasOwnerPermissionHelper(path, SFile::USER_EXECUTE);
}

bool SFileSys::HasOwnerWritePermission(const SWCharString& path) {
    return HasOwnerPermissionHelper(path, SFile::USER_WRITE);
}

bool SFileSys::HasOwnerPermissionHelper(const SWCharString& path, int permission) {
    constexpr auto kFunction = L"HasOwnerPermissionHelper";
    RequireExisting(path, kFunction);
    if (isFile(path))
        return ModeOf(path, kFunction) & permission;
    if (isDir(path))
        MORLUND_REPORT("false", "HasOwnerPermission is not implemented for directories");
    return false;
}

void SFileSys::giveAccess(const SWCharString& path, int mode, bool keepExecute) {
    constexpr auto kFunction = L"giveAccess";
    RequireExisting(path, kFunction);
    const SWCharString entry = isDir(path) ? WithoutSeparator(path) : path;
    const int currentMode = ModeOf(entry, kFunction);
    if (keepExecute)
        mode |= currentMode & SFile::USER_EXECUTE;
    if (_wchmod(entry.getString(), mode) != 0)
        Fail(Type::SetAttributes, ErrnoCause(), entry, L"giveAccessHelper");
}

void SFileSys::giveAccess(const SWCharString& path, bool full) {
    giveAccess(path, SFile::FULL_PERMISSION, !full);
}

SWCharString SFileSys::getUniqueFilename(const SWCharString& dir, const SWCharString& prefix,
                                         const SWCharString& extension, bool create, int attributes) {
    return getUniqueFilenameHelper(dir, prefix, extension, create, attributes, false);
}

SWCharString SFileSys::getUniqueDirectoryName(const SWCharString& dir, const SWCharString& prefix,
                                              bool create, int attributes) {
    return getUniqueFilenameHelper(dir, prefix, {}, create, attributes, true);
}

SWCharString SFileSys::getTempFilename(const SWCharString& prefix) {
    return getUniqueFilename(GetTempDirectory(), prefix, {}, true, SFile::DEFAULT_PERMISSION);
}

SWCharString SFileSys::getUniqueFilenameHelper(const SWCharString& dir, const SWCharString& prefix,
                                               const SWCharString& extension, bool create, int attributes,
                                               bool isDirectory) {
    if (exists(dir) && isFile(dir))
        Fail(Type::UniqueName, InvalidPathCause(ENOTDIR), dir, L"getUniqueFilenameHelper");
    const int permission = attributes == SFile::DEFAULT_PERMISSION ? SFile::FULL_PERMISSION : attributes;

    for (SWCharString name = prefix + UniqueStamp();;) {
        name += NextCounterText();
        name.makeLower();
        SWCharString path = SStringHelper::MakePath({}, WithSeparator(dir), name, extension);
        if (exists(path))
            continue;
        if (!create)
            return path;

        if (isDirectory)
            path += kSeparator;
        MakeDirectoriesFor(path, permission);
        if (isDirectory || CreateNewFile(path, permission, dir))
            return path;
    }
}

}  // namespace MorlundS301
