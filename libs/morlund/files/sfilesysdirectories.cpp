// The functions of SFileSys for the forms of a path, for single directories and their listings, and for
// disks.

#include <direct.h>
#include <sys/stat.h>

#include <optional>
#include <string>

#include "morlund/files/sfilesyssupport.h"
#include "morlund/files/ssfilesearch.h"

namespace MorlundS301 {

using namespace filesys;

namespace {

constexpr std::size_t kNone = std::wstring_view::npos;

// A UNC root, "\\server\share\", ends with its fourth backslash. Any other ends with its first.
std::size_t RootLength(const SWCharString& path) {
    std::size_t length = 0;
    for (int separators = SFileSys::isUNC(path) ? 4 : 1; separators > 0; --separators) {
        const std::size_t separator = path.view().find(kSeparator, length);
        if (separator == kNone)
            return kNone;
        length = separator + 1;
    }
    return length;
}

// The length of the "\", ".\" and "..\" that a path begins with.
std::size_t LeadingStepsLength(std::wstring_view path) {
    std::wstring_view rest = path.substr(path.starts_with(kSeparator) ? 1 : 0);
    while (rest.starts_with(L".\\") || rest.starts_with(L"..\\"))
        rest.remove_prefix(rest.find(kSeparator) + 1);
    return path.size() - rest.size();
}

DirEntry DescribeEntry(const SWCharString& dir, const SWCharString& name) {
    const SWCharString path = FoundEntryPath(dir, name);
    struct _stat64 status;
    if (_wstat64(path.getString(), &status) != 0)
        Fail(Type::GetAttributes, ErrnoCause(), path, L"listing");
    return {.modifiedTime = status.st_mtime,
            .name = name,
            .isDirectory = (status.st_mode & _S_IFDIR) != 0,
            .size = static_cast<std::uint64_t>(status.st_size)};
}

}  // namespace

std::optional<Cause> filesys::NoDirectoryCause(const SWCharString& path) {
    const DWORD attributes = GetFileAttributesW(WithoutSeparator(path).getString());
    if (attributes != INVALID_FILE_ATTRIBUTES)
        return attributes & FILE_ATTRIBUTE_DIRECTORY ? std::nullopt
                                                     : std::optional(InvalidPathCause(ENOTDIR));
    // The system sees nothing where the name is taken by a link that leads nowhere.
    const DWORD error = GetLastError();
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND)
        return ErrnoCause(EEXIST);
    return std::nullopt;
}

SWCharString filesys::FullPath(const SWCharString& path) {
    std::wstring full(MAX_PATH, L'\0');
    DWORD length;
    while ((length = GetFullPathNameW(path.getString(), full.size(), full.data(), nullptr)) >= full.size())
        full.resize(length + 1);
    return length > 0 ? full.c_str() : path;
}

bool SFileSys::isUNC(const SWCharString& path) {
    return path.view().starts_with(L"\\\\");
}

bool SFileSys::isAbsolute(const SWCharString& path) {
    SWCharString converted = path;
    SStringHelper::ConvertSeparators(converted, kSeparator);
    return isUNC(converted) || (converted.getNChars() > 1 && converted.view()[1] == L':');
}

SWCharString SFileSys::makeAbsolute(const SWCharString& path) {
    if (path.isEmpty())
        return getCurrentDirectory();
    SWCharString converted = path;
    SStringHelper::ConvertSeparators(converted, kSeparator);
    if (isAbsolute(converted))
        return converted;

    const SWCharString steps = converted.left(LeadingStepsLength(converted.view()));
    const SWCharString remainder = converted.mid(steps.getNChars());
    if (remainder.view().starts_with(kSeparator))
        MORLUND_REPORT("dir.getNChars() == 0 || dir.getAt(0) != DIRSEPARATOR");
    return WithSeparator(steps.isEmpty() ? getCurrentDirectory() : FullPath(steps)) + remainder;
}

SWCharString SFileSys::getCurrentDirectory() {
    std::wstring path(MAX_PATH, L'\0');
    while (!_wgetcwd(path.data(), path.size())) {
        if (errno == ERANGE)
            path.resize(2 * path.size());
        else if (path.size() == MAX_PATH)
            return {};
        else
            Fail(Type::GetCurrentDir, ErrnoCause(), {}, L"");
    }
    return path.c_str();
}

void SFileSys::setCurrentDirectory(const SWCharString& path) {
    if (_wchdir(path.getString()) != 0)
        Fail(Type::SetCurrentDir, ErrnoCause(), path, L"setCurrentDirectory");
}

SWCharString SFileSys::GetTempDirectory() {
    std::wstring path(_MAX_DIR, L'\0');
    const DWORD needed = GetTempPathW(path.size(), path.data());
    if (needed > path.size()) {
        MORLUND_REPORT("false", "Length of temp dir returned is bigger than _MAX_DIR");
        path.resize(needed);
        if (GetTempPathW(needed, path.data()) > needed)
            Fail(Type::UniqueName, {Reason::TempPathTooLong, {}}, {}, L"getTempFilename");
    }
    return path.c_str();
}

void SFileSys::makeDirectory(const SWCharString& path, int) {
    if (!exists(path) && _wmkdir(path.getString()) != 0 && errno != EEXIST)
        Fail(Type::MakeDirectory, ErrnoCause(), path, L"makeDirectory");
    // Else a file in the way, or a link that leads nowhere, would pass for the directory.
    if (const std::optional<Cause> cause = NoDirectoryCause(path))
        Fail(Type::MakeDirectory, *cause, path, L"makeDirectory");
}

void SFileSys::makeDirectories(const SWCharString& path, int attributes) {
    if (exists(path)) {
        makeDirectory(path, attributes);  // which refuses a file in the way
        return;
    }
    const SWCharString whole = WithSeparator(path);
    const std::size_t rootLength = RootLength(whole);
    if (rootLength == kNone || (isUNC(whole) && !exists(whole.left(rootLength))))
        Fail(Type::MissingDirectory, InvalidPathCause(EINVAL), whole, L"makeDirectories");

    const std::wstring_view text = whole.view();
    for (std::size_t end = rootLength; end + 1 < text.size(); ++end) {
        if (text[end] == kSeparator)
            makeDirectory(whole.left(end + 1), attributes);
    }
    makeDirectory(whole, attributes);
}

void SFileSys::listing(const SWCharString& dir, const SWCharString& spec, SIArray<DirEntry>& entries) {
    RequireExisting(dir, L"listing");

    SWCharString subPath, pattern = spec;
    if (const std::size_t patternStart = FileNamePatternStart(spec.view()); patternStart > 0) {
        subPath = spec.left(patternStart - 1);
        pattern = spec.mid(patternStart);
        SStringHelper::RemoveLeadingChar(subPath, kSeparator);
    }
    if (!isDir(dir + subPath))
        return;

    const SWCharString listed = WithSeparator(dir + subPath);
    SSFileSearch search;
    search.Init(pattern, {listed}, false, false, false);
    for (SWCharString name; search.FindNext(name, false);)
        entries.Add(DescribeEntry(listed, name));
    if (const DWORD failure = search.GetFailure(); failure != ERROR_SUCCESS)
        Fail(Type::GetAttributes, Win32Cause(failure), listed, L"listing");
}

void SFileSys::GetDiskSpace(const SWCharString& path, std::uint64_t& freeToCaller, std::uint64_t& total,
                            std::uint64_t& totalFree) {
    freeToCaller = total = totalFree = 0;
    if (!exists(path) || !isDir(path))
        Fail(Type::DiskStatistics, InvalidPathCause(ENOTDIR), path, L"");

    const auto getSpace = KernelFunction<decltype(GetDiskFreeSpaceExW)>("GetDiskFreeSpaceExW");
    if (!getSpace)
        MORLUND_REPORT("FALSE", "GetDiskFreeSpaceEx doesn't eixst");
    ULARGE_INTEGER callerBytes, allBytes, freeBytes;
    if (!getSpace || !getSpace(path.getString(), &callerBytes, &allBytes, &freeBytes)) {
        const Cause cause{
            Win32ErrorToReason(GetLastError()),
            L"The operating system's call has failed.  Please contact your system administrator."};
        Fail(Type::DiskStatistics, cause, path, L"");
    }
    freeToCaller = callerBytes.QuadPart;
    total = allBytes.QuadPart;
    totalFree = freeBytes.QuadPart;
}

}  // namespace MorlundS301
