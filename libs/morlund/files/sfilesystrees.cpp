// The functions of SFileSys that walk whole trees.

#include <algorithm>
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "morlund/files/sfilesyssupport.h"
#include "morlund/files/ssfilesearch.h"

namespace MorlundS301 {

using namespace filesys;

namespace {

// The last thing that went wrong in a walk that goes on regardless.
using LastFailure = std::optional<Cause>;

// Visits the path and the name of each entry. Returns the failure, if the directory could not be read.
LastFailure ForEachEntry(const SWCharString& dir, const auto& visit) {
    const SWCharString start = WithSeparator(dir);
    SSFileSearch search;
    search.Init(L"*.*", {start}, false, false, false);
    for (SWCharString name; search.FindNext(name, false);)
        visit(FoundEntryPath(start, name), name);
    return search.GetFailure() == ERROR_SUCCESS ? LastFailure() : Win32Cause(search.GetFailure());
}

// The same for every path that leads to one directory: its volume and its number there. On a file system
// that does not number its entries, the full path has to do.
using DirectoryId = std::variant<std::array<DWORD, 3>, std::wstring>;

DirectoryId IdOf(const SWCharString& dir) {
    const OwnedHandle handle = OpenToExamine(dir);
    BY_HANDLE_FILE_INFORMATION info;
    if (handle && GetFileInformationByHandle(handle.get(), &info) &&
        (info.nFileIndexHigh || info.nFileIndexLow))
        return std::array{info.dwVolumeSerialNumber, info.nFileIndexHigh, info.nFileIndexLow};

    SWCharString path = WithSeparator(FullPath(dir));
    path.makeLower();
    return std::wstring(path.view());
}

// The directories from the top of a walk down to where it is.
class Trail {
public:
    bool Contains(const DirectoryId& dir) const { return std::ranges::find(m_dirs, dir) != m_dirs.end(); }

    Trail Into(const DirectoryId& dir) const {
        Trail longer = *this;
        longer.m_dirs.push_back(dir);
        return longer;
    }

private:
    std::vector<DirectoryId> m_dirs;
};

// How a walk fails that meets a directory it cannot read: what it counts would be too little.
struct WalkFailure {
    Type type;
    const wchar_t* function;
};

// Visits everything below `dir`. A directory that closes a cycle is visited, but not entered.
void WalkTree(const SWCharString& dir, const std::function<void(const SWCharString& path, bool isDir)>& visit,
              const WalkFailure& failure, const Trail& trail = {}) {
    const DirectoryId id = IdOf(dir);
    if (trail.Contains(id))
        return;
    const LastFailure unreadable = ForEachEntry(dir, [&](const SWCharString& path, const SWCharString&) {
        const bool isDir = SFileSys::isDir(path);
        if (isDir)
            WalkTree(path, visit, failure, trail.Into(id));
        visit(path, isDir);
    });
    if (unreadable)
        Fail(failure.type, *unreadable, dir, failure.function);
}

std::uint64_t rsizeHelper(const SWCharString& dir, std::uint64_t limit, const wchar_t* function) {
    std::uint64_t total = 0;
    WalkTree(dir,
             [&](const SWCharString& path, bool) {
                 total += SFileSys::sizeEx(path);
                 if (total > limit)
                     FailTooLarge(path, L"rsize");
             },
             {Type::Size, function});
    return total;
}

// A file is measured as a tree of one: beyond the limit, it is refused rather than cut.
std::uint64_t TotalSize(const SWCharString& path, std::uint64_t limit, const wchar_t* function) {
    RequireExisting(path, function);
    if (SFileSys::isDir(path))
        return rsizeHelper(path, limit, function);
    const std::uint64_t size = SFileSys::sizeEx(path);
    if (size > limit)
        FailTooLarge(path, L"rsize");
    return size;
}

int countHelper(const SWCharString& path, bool withDirectories, const wchar_t* function) {
    RequireExisting(path, function);
    if (SFileSys::isFile(path))
        return 1;
    int count = withDirectories ? 1 : 0;
    WalkTree(WithSeparator(path),
             [&](const SWCharString&, bool isDir) { count += withDirectories || !isDir; },
             {Type::GetAttributes, function});
    return count;
}

// Removes what is below `dir`.
void rremoveHelper(const SWCharString& dir, LastFailure& failure);

void RemoveTree(const SWCharString& path, LastFailure& failure) {
    if (SFileSys::isDir(path) && !IsLink(path))
        rremoveHelper(path, failure);
    SFileSys::remove(path);
}

void rremoveHelper(const SWCharString& dir, LastFailure& failure) {
    const LastFailure unreadable = ForEachEntry(dir, [&](const SWCharString& path, const SWCharString&) {
        try {
            RemoveTree(path, failure);
        } catch (const SFileSysException& error) {
            failure = Cause{error.getReasonCode(), error.getReasonText()};
        }
    });
    if (unreadable)
        failure = unreadable;
}

// Whether `path`, which need not exist, is the directory `dir` or lies below it.
bool IsWithin(const SWCharString& path, const SWCharString& dir) {
    constexpr unsigned kShortestRoot = 3;  // a drive, a colon and the separator
    const DirectoryId id = IdOf(dir);
    const SWCharString full = WithSeparator(FullPath(path));
    for (unsigned length = kShortestRoot; length <= full.getNChars(); ++length) {
        if (full.view()[length - 1] == kSeparator && IdOf(full.left(length)) == id)
            return true;
    }
    return false;
}

class TreeCopy {
public:
    explicit TreeCopy(bool overwrite) : m_overwrite(overwrite) {}

    // Both end with a separator.
    LastFailure Run(const SWCharString& source, const SWCharString& destination) {
        if (IsWithin(destination, source))
            return IntoItself();
        SFileSys::makeDirectories(destination);
        copyFileHelper(source, destination, {}, {});
        return m_failure;
    }

private:
    static Cause IntoItself() { return InvalidPathCause(EINVAL); }

    void copyFileHelper(const SWCharString& source, const SWCharString& destination, const Trail& sources,
                        const Trail& destinations) {
        // A link can lead into the copy, which would then grow without end.
        const DirectoryId sourceId = IdOf(source);
        if (destinations.Contains(sourceId)) {
            m_failure = IntoItself();
            return;
        }
        try {
            SFileSys::makeDirectory(destination);
        } catch (const SFileSysException& error) {
            // Nothing of this directory has anywhere to go, but the rest of the copy has.
            m_failure = Cause{error.getReasonCode(), error.getReasonText()};
            return;
        }
        if (sources.Contains(sourceId))
            return;

        const LastFailure unreadable =
            ForEachEntry(source, [&](const SWCharString& from, const SWCharString& name) {
                const SWCharString to = FoundEntryPath(destination, name);
                // A link in the destination leads out of the tree that was named.
                if (WritingWouldReachTarget(to))
                    m_failure = Win32Cause(ERROR_NOT_SUPPORTED);
                else if (SFileSys::isDir(from))
                    copyFileHelper(WithSeparator(from), WithSeparator(to), sources.Into(sourceId),
                                   destinations.Into(IdOf(destination)));
                else if (!CopyFileW(from.getString(), to.getString(), !m_overwrite))
                    m_failure = Win32Cause();
            });
        if (unreadable)
            m_failure = unreadable;
    }

    bool m_overwrite;
    LastFailure m_failure;
};

}  // namespace

void SFileSys::rremove(const SWCharString& path) {
    if (!exists(path))
        return;
    LastFailure failure;
    RemoveTree(path, failure);
    if (failure)
        Fail(Type::RemoveContent, *failure, path, L"rremove");
}

void SFileSys::rremoveContent(const SWCharString& dir) {
    if (!exists(dir))
        return;
    LastFailure failure;
    if (isDir(dir))
        rremoveHelper(dir, failure);
    else
        failure = InvalidPathCause(ENOTDIR);
    if (failure)
        Fail(Type::RemoveContent, *failure, dir, L"rremoveContent");
}

std::uint32_t SFileSys::rsize(const SWCharString& path) {
    return TotalSize(path, UINT32_MAX, L"rsize");
}

std::uint64_t SFileSys::rsizeEx(const SWCharString& path) {
    return TotalSize(path, UINT64_MAX, L"rsizeEx");
}

int SFileSys::countFiles(const SWCharString& path) {
    return countHelper(path, false, L"countFiles");
}

int SFileSys::countAll(const SWCharString& path) {
    return countHelper(path, true, L"countAll");
}

void SFileSys::copyFile(const SWCharString& source, const SWCharString& destination, bool overwrite) {
    constexpr auto kFunction = L"copyFile";
    RequireExisting(source, kFunction);

    if (isDir(source)) {
        const SWCharString from = WithSeparator(source), to = WithSeparator(destination);
        if (const LastFailure failure = TreeCopy(overwrite).Run(from, to))
            Fail(Type::Copy, *failure, from, kFunction, to);
        return;
    }
    if (const SWCharString dir = DirectoryPart(destination); !dir.isEmpty())
        makeDirectories(dir);
    if (!CopyFileW(source.getString(), destination.getString(), !overwrite))
        Fail(Type::Copy, Win32Cause(), source, kFunction, destination);
}

}  // namespace MorlundS301
