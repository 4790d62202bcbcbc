// Searches one file-name pattern through a list of directories, one after the other. A directory that
// cannot be read has no matches.
#pragma once

#include <windows.h>

#include "morlund/base/containers.h"
#include "morlund/base/owner.h"
#include "morlund/text/sstring.h"

namespace MorlundS301 {

using OwnedSearchHandle = Owner<HANDLE, FindClose>;

// A folder that the system names, such as that of GetWindowsDirectoryW. Empty if the system does not tell.
SWCharString SystemFolder(UINT(WINAPI* query)(LPWSTR, UINT));

class SSFileSearch {
public:
    // After `directories` come, if asked for, the "pellion" folder of Windows with the system folder, and
    // then the folders of PATH. An empty directory is the current one. The dots are "." and "..".
    bool Init(const SWCharString& pattern, const SIArray<SWCharString>& directories, bool addSystemDirs,
              bool addPath, bool includeDots);

    // Starts on `directory`, which need not be in the list.
    bool FindFirst(const SWCharString& directory, SWCharString& name);

    // The next match, using up the list. At the end `out` is left alone.
    bool FindNext(SWCharString& out, bool withPath);

    bool IsOpen() const { return m_handle != nullptr; }

    // Gives up the directory in hand; the rest of the list stays.
    bool Close();

    // The Windows error of the last directory since Init that could not be read to its end; 0 if none.
    DWORD GetFailure() const { return m_failure; }

    static void JoinPath(SWCharString& path, const SWCharString& name);

private:
    void AddSystemDirectories();
    void AddPathDirectories();
    bool FindNextInDirectory(SWCharString& name);
    bool IsWanted(std::wstring_view name) const;
    void NoteFailure();

    SWCharString m_pattern;
    SIArray<SWCharString> m_directories;  // those still to be searched
    SWCharString m_currentDirectory;
    OwnedSearchHandle m_handle;
    bool m_includeDots = false;
    DWORD m_failure = ERROR_SUCCESS;
};

}  // namespace MorlundS301
