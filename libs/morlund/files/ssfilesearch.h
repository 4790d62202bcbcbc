// Searches one file-name pattern through a list of directories, one after the other. A directory that
// cannot be read has no matches.
//
// The pattern may begin with a sub-path, "sub\*.log" or "..\*.log", which leads from each directory to the
// folder that is read. A match is an entry whose own, long name fits the last part of the pattern: the system
// also tries the short names that it makes, so "*.htm" would find "page.html" there.
#pragma once

#include <windows.h>

#include "morlund/base/containers.h"
#include "morlund/base/owner.h"
#include "morlund/text/sstring.h"

namespace MorlundS301 {

using OwnedSearchHandle = Owner<HANDLE, FindClose>;

// Whether a long name fits a pattern of wildcards, as Windows reads it for long names. A '*' takes any
// run; before a '.' it ends at the last dot. A '?' takes one character, but none at a dot or at the end. A
// '.' before a wildcard or at the end may stand for the end as well, so that "*.*" fits every name. Case does
// not count.
bool FitsFileNamePattern(std::wstring_view name, std::wstring_view pattern);

// Where the last part of a path or pattern begins, after its last separator.
std::size_t FileNamePatternStart(std::wstring_view path);

// The path of an entry that a search found in `folder`. A name that the system would read as another, as it
// drops a final dot or blank, is given in the long form that it takes as it stands.
SWCharString FoundEntryPath(const SWCharString& folder, const SWCharString& name);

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

    // The next match, using up the list. With the path, it is that of the folder where the match was found,
    // so that acting on it acts on what was found. At the end `out` is left alone.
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
    bool Take(const WIN32_FIND_DATAW& entry, SWCharString& name) const;
    void NoteFailure();

    SWCharString m_subPath;               // of the pattern, up to its last separator
    SWCharString m_namePattern;           // the rest
    SIArray<SWCharString> m_directories;  // those still to be searched
    SWCharString m_currentDirectory;
    SWCharString m_folder;  // the one being read: the current directory followed by the sub-path
    OwnedSearchHandle m_handle;
    bool m_includeDots = false;
    DWORD m_failure = ERROR_SUCCESS;
};

}  // namespace MorlundS301
