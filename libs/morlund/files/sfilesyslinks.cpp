// Recognises links, so that no removal reaches what they lead to.

#include <string>

#include "morlund/files/sfilesyssupport.h"
#include "morlund/files/ssfilesearch.h"

namespace MorlundS301::filesys {
namespace {

// With a separator after it, a link's name may stand for its target.
SWCharString EntryPath(SWCharString path) {
    SStringHelper::TrimRight(path, L"\\/");
    return path;
}

// Where an open file or directory really is. Empty if the system does not tell.
SWCharString FinalPath(const OwnedHandle& handle) {
    std::wstring path(GetFinalPathNameByHandleW(handle.get(), nullptr, 0, 0), L'\0');
    GetFinalPathNameByHandleW(handle.get(), path.data(), path.size(), 0);
    return path.c_str();
}

bool IsWine() {
    static const bool wine = KernelFunction<void>("wine_get_unix_file_name");
    return wine;
}

}  // namespace

bool IsLink(const SWCharString& path) {
    const DWORD attributes = GetFileAttributesW(EntryPath(path).getString());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT);
}

// Wine does not even mark a link to a file. What gives a link away is that it opens in another place.
// An entry that cannot be examined may be a link, so it is taken for one; only a missing one is not.
bool RemovalWouldTakeTarget(const SWCharString& path) {
    if (!IsWine())
        return false;

    const SWCharString entryPath = EntryPath(FullPath(path));
    const OwnedHandle entry = OpenToExamine(entryPath, FILE_FLAG_OPEN_REPARSE_POINT);
    if (!entry)
        return SFileSys::exists(entryPath);
    const SWCharString parent = FinalPath(OpenToExamine(DirectoryPart(entryPath)));
    WIN32_FIND_DATAW listed;  // has the long name, should the path have the short one
    if (parent.isEmpty() || !OwnIfValid<OwnedSearchHandle>(FindFirstFileW(entryPath.getString(), &listed)))
        return true;
    // Both in the case of the disk, where a link may differ from what it leads to in case alone.
    const SWCharString ownPlace = WithSeparator(parent) + listed.cFileName;
    return FinalPath(entry).view() != ownPlace.view();
}

bool WritingWouldReachTarget(const SWCharString& path) {
    return IsLink(path) || RemovalWouldTakeTarget(path);
}

}  // namespace MorlundS301::filesys
