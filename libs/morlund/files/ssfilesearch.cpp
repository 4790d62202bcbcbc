#include "morlund/files/ssfilesearch.h"

#include "morlund/base/check.h"
#include "morlund/platform/splat.h"

namespace MorlundS301 {

SWCharString SystemFolder(UINT(WINAPI* query)(LPWSTR, UINT)) {
    wchar_t folder[MAX_PATH];
    const UINT length = query(folder, MAX_PATH);
    return length > 0 && length < MAX_PATH ? folder : L"";
}

bool SSFileSearch::Init(const SWCharString& pattern, const SIArray<SWCharString>& directories,
                        bool addSystemDirs, bool addPath, bool includeDots) {
    m_includeDots = includeDots;
    m_pattern = pattern;
    m_directories = directories;
    m_failure = ERROR_SUCCESS;
    if (addSystemDirs)
        AddSystemDirectories();
    if (addPath)
        AddPathDirectories();
    return true;
}

void SSFileSearch::AddSystemDirectories() {
    if (SWCharString windows = SystemFolder(GetWindowsDirectoryW); !windows.isEmpty()) {
        JoinPath(windows, L"pellion");
        m_directories.Add(windows);
    }
    if (const SWCharString system = SystemFolder(GetSystemDirectoryW); !system.isEmpty())
        m_directories.Add(system);
}

void SSFileSearch::AddPathDirectories() {
    for (SWCharString rest = SPlat::GetEnv(L"PATH"); !rest.isEmpty();) {
        auto separator = rest.find(L';');
        m_directories.Add(rest.left(separator));
        rest = separator.atEnd() ? SWCharString() : rest.mid(++separator);
    }
}

bool SSFileSearch::FindFirst(const SWCharString& directory, SWCharString& name) {
    if (!MORLUND_CHECK(!IsOpen(), "Search stream is already open in SSFileSearch::FindFirst()"))
        Close();

    m_currentDirectory = directory;
    SWCharString query = directory;
    JoinPath(query, m_pattern);

    WIN32_FIND_DATAW entry;
    m_handle = OwnIfValid<OwnedSearchHandle>(FindFirstFileW(query.getString(), &entry));
    if (!IsOpen()) {
        NoteFailure();
    } else if (IsWanted(entry.cFileName)) {
        name = entry.cFileName;
        return true;
    }
    if (FindNextInDirectory(name))
        return true;
    Close();
    return false;
}

bool SSFileSearch::FindNext(SWCharString& out, bool withPath) {
    SWCharString name;
    for (bool found = FindNextInDirectory(name); !found;) {
        Close();
        if (m_directories.IsEmpty())
            return false;
        const SWCharString directory = m_directories[0];
        m_directories.RemoveAt(0);
        found = FindFirst(directory, name);
    }
    out = withPath ? m_currentDirectory : SWCharString();
    JoinPath(out, name);
    return true;
}

bool SSFileSearch::FindNextInDirectory(SWCharString& name) {
    name.clear();
    if (!IsOpen())
        return false;
    for (WIN32_FIND_DATAW entry; FindNextFileW(m_handle.get(), &entry);) {
        if (IsWanted(entry.cFileName)) {
            name = entry.cFileName;
            return true;
        }
    }
    NoteFailure();
    return false;
}

bool SSFileSearch::IsWanted(std::wstring_view name) const {
    return m_includeDots || (name != L"." && name != L"..");
}

void SSFileSearch::NoteFailure() {
    const DWORD error = GetLastError();
    if (error != ERROR_FILE_NOT_FOUND && error != ERROR_NO_MORE_FILES)
        m_failure = error;
}

bool SSFileSearch::Close() {
    m_handle.reset();
    return true;
}

void SSFileSearch::JoinPath(SWCharString& path, const SWCharString& name) {
    if (!path.isEmpty() && !path.view().ends_with(L'\\'))
        path += L'\\';
    path += name;
}

}  // namespace MorlundS301
