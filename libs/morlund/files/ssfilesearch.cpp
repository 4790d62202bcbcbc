/*
 * Runs a file search with the Windows find functions and puts what they find through a matcher of
 * its own. Init splits the pattern and gathers the directories, so it comes before the first
 * FindNext. FindNext reads on in the open directory; when that is used up, it takes the front one
 * off the list and gives it to FindFirst. Both paths let Take decide on an entry. The open handle,
 * the folder being read and the last error are kept in members, so a search carries its place from
 * call to call.
 */
#include "morlund/files/ssfilesearch.h"

#include <string>
#include <vector>

#include "morlund/base/check.h"
#include "morlund/files/sfilesys.h"
#include "morlund/platform/splat.h"
#include "morlund/text/sstringhelper.h"

namespace MorlundS301 {
namespace {

constexpr wchar_t kSeparators[] = L"\\/";

// The system reads a pattern with three more wildcards, each of which a plain one becomes in some places.
constexpr wchar_t kAnyRun = L'*';
constexpr wchar_t kRunToLastDot = L'<';  // a '*' before a '.'
constexpr wchar_t kOneOrNone = L'>';     // a '?', which takes nothing at a dot or at the end
constexpr wchar_t kDotOrEnd = L'"';      // a '.' before a wildcard or at the end

// Looks at its neighbours in `pattern`, not in `form`, so that a character already replaced still
// counts as what it was. "*.*" becomes '<', '"', '*': the star stands before a dot, the dot before
// a star, and the last star stays plain.
std::wstring SystemForm(std::wstring_view pattern) {
    std::wstring form(pattern);
    for (std::size_t i = 0; i < form.size(); ++i) {
        const wchar_t next = i + 1 < pattern.size() ? pattern[i + 1] : L'\0';
        if (pattern[i] == L'?')
            form[i] = kOneOrNone;
        else if (pattern[i] == L'*' && next == L'.')
            form[i] = kRunToLastDot;
        else if (pattern[i] == L'.' && (next == L'?' || next == L'*' || next == L'\0'))
            form[i] = kDotOrEnd;
    }
    return form;
}

// Decides each pair of positions in the pattern and the name once.
class NameMatch {
public:
    // A name without a dot leaves m_lastDot at npos, which no position equals, so '<' may then run
    // to the end. The table has one more row and column than there are characters, as both
    // positions may stand at the end.
    NameMatch(std::wstring_view name, std::wstring_view pattern)
        : m_name(name),
          m_form(SystemForm(pattern)),
          m_lastDot(name.rfind(L'.')),
          m_known((m_form.size() + 1) * (name.size() + 1), kUnknown) {}

    bool Fits() { return Matches(0, 0); }

private:
    enum Known : char { kUnknown, kYes, kNo };

    // Without the table, a pattern with several stars would try the same remainders again and
    // again. The reference stays good through the recursion, because m_known is not resized after
    // construction, and Decide goes on only to pairs further along.
    bool Matches(std::size_t p, std::size_t n) {
        Known& known = m_known[p * (m_name.size() + 1) + n];
        if (known == kUnknown)
            known = Decide(p, n) ? kYes : kNo;
        return known == kYes;
    }

    bool Decide(std::size_t p, std::size_t n) {
        const std::size_t end = m_name.size();
        if (p == m_form.size())
            return n == end;
        // A wildcard that may take nothing first tries the rest of the pattern from the same place
        // in the name, and then takes one character and stays.
        switch (m_form[p]) {
        case kAnyRun:
            return Matches(p + 1, n) || (n < end && Matches(p, n + 1));
        // The run may stop at the last dot but not pass it. So "*." finds names without an
        // extension: in "readme" the run takes all and the final '"' matches the end, while in
        // "a.txt" it stops at position 1, the '"' takes the dot, and "txt" is left over.
        case kRunToLastDot:
            return Matches(p + 1, n) || (n < end && n != m_lastDot && Matches(p, n + 1));
        case kOneOrNone:
            return n == end || m_name[n] == L'.' ? Matches(p + 1, n) : Matches(p + 1, n + 1);
        // At the end it takes nothing, which lets "*.*" fit "readme"; elsewhere it needs a real
        // dot.
        case kDotOrEnd:
            return n == end ? Matches(p + 1, n) : m_name[n] == L'.' && Matches(p + 1, n + 1);
        default:
            return n < end && IsSameLetter(m_form[p], m_name[n]) && Matches(p + 1, n + 1);
        }
    }

    // As the file system compares names.
    static bool IsSameLetter(wchar_t a, wchar_t b) {
        return a == b || CompareStringOrdinal(&a, 1, &b, 1, /*bIgnoreCase=*/TRUE) == CSTR_EQUAL;
    }

    std::wstring_view m_name;
    // Stands before m_known, whose size is computed from it: members are initialised in the order
    // of their declaration.
    std::wstring m_form;
    std::size_t m_lastDot;
    std::vector<Known> m_known;
};

}  // namespace

bool FitsFileNamePattern(std::wstring_view name, std::wstring_view pattern) {
    return NameMatch(name, pattern).Fits();
}

// "sub\*.log" gives 4. Without a separator the whole path is the last part, and after a final
// separator the last part is empty.
std::size_t FileNamePatternStart(std::wstring_view path) {
    const std::size_t separator = path.find_last_of(kSeparators);
    return separator == std::wstring_view::npos ? 0 : separator + 1;
}

SWCharString FoundEntryPath(const SWCharString& folder, const SWCharString& name) {
    constexpr wchar_t kLiteral[] = L"\\\\?\\";
    SWCharString path = folder;
    SSFileSearch::JoinPath(path, name);
    const std::wstring_view last = name.view();
    // "." and ".." end in a dot as well, but mean folders and must go on being read that way.
    const bool readAsAnother =
        (last.ends_with(L'.') || last.ends_with(L' ')) && last != L"." && last != L"..";
    if (!readAsAnother || path.view().starts_with(kLiteral))
        return path;

    // The folder is read as its caller meant it; only the name has to stand as it is.
    SWCharString full = filesys::FullPath(folder.isEmpty() ? SWCharString(L".") : folder);
    SSFileSearch::JoinPath(full, name);
    // A device path keeps its ordinary form, since the literal prefix cannot simply be put before
    // it.
    if (full.view().starts_with(L"\\\\.\\"))
        return path;
    // mid(1) drops one of the two leading backslashes: "\\server\share\a." becomes
    // "\\?\UNC\server\share\a.".
    if (SFileSys::isUNC(full))
        return kLiteral + (L"UNC" + full.mid(1));
    return SFileSys::isAbsolute(full) ? kLiteral + full : path;
}

SWCharString SystemFolder(UINT(WINAPI* query)(LPWSTR, UINT)) {
    wchar_t folder[MAX_PATH];
    // These functions return 0 on failure, and the size they need if the buffer is too small.
    // Neither leaves a usable path, so both give an empty string.
    const UINT length = query(folder, MAX_PATH);
    return length > 0 && length < MAX_PATH ? folder : L"";
}

bool SSFileSearch::Init(const SWCharString& pattern, const SIArray<SWCharString>& directories,
                        bool addSystemDirs, bool addPath, bool includeDots) {
    m_includeDots = includeDots;
    // "..\*.log" is split into "..\" and "*.log"; the sub-path keeps its final separator.
    const std::size_t namePatternStart = FileNamePatternStart(pattern.view());
    m_subPath = pattern.left(namePatternStart);
    // JoinPath knows the backslash alone as a separator, so the other kind is converted before the
    // parts are joined.
    SStringHelper::ConvertSeparators(m_subPath, L'\\');
    m_namePattern = pattern.mid(namePatternStart);
    m_directories = directories;
    m_failure = ERROR_SUCCESS;
    if (addSystemDirs)
        AddSystemDirectories();
    if (addPath)
        AddPathDirectories();
    return true;
}

void SSFileSearch::AddSystemDirectories() {
    // A folder that could not be found out is left out, as an empty entry in the list would stand
    // for the current directory.
    if (SWCharString windows = SystemFolder(GetWindowsDirectoryW); !windows.isEmpty()) {
        JoinPath(windows, L"pellion");
        m_directories.Add(windows);
    }
    if (const SWCharString system = SystemFolder(GetSystemDirectoryW); !system.isEmpty())
        m_directories.Add(system);
}

void SSFileSearch::AddPathDirectories() {
    for (SWCharString rest = SPlat::GetEnv(L"PATH"); !rest.isEmpty();) {
        // Without a further ';' the iterator is at the end, so left() takes all that remains and
        // the loop stops. Otherwise the increment steps over the ';' itself.
        auto separator = rest.find(L';');
        m_directories.Add(rest.left(separator));
        rest = separator.atEnd() ? SWCharString() : rest.mid(++separator);
    }
}

// Gives the first match in one directory and leaves the handle open for the matches after it. If
// there is none, the handle is closed again before the return.
bool SSFileSearch::FindFirst(const SWCharString& directory, SWCharString& name) {
    if (!MORLUND_CHECK(!IsOpen(), "Search stream is already open in SSFileSearch::FindFirst()"))
        Close();

    m_currentDirectory = m_folder = directory;
    if (!m_subPath.isEmpty())
        JoinPath(m_folder, m_subPath);
    SWCharString query = m_folder;
    JoinPath(query, m_namePattern);

    WIN32_FIND_DATAW entry;
    // FindFirstFileW already delivers an entry, which has to go through Take here: FindNextFileW
    // starts with the one after it.
    m_handle = OwnIfValid<OwnedSearchHandle>(FindFirstFileW(query.getString(), &entry));
    if (!IsOpen())
        NoteFailure();
    else if (Take(entry, name))
        return true;
    // Also reached when the directory could not be opened; the call then clears `name` and returns
    // false at once.
    if (FindNextInDirectory(name))
        return true;
    Close();
    return false;
}

bool SSFileSearch::FindNext(SWCharString& out, bool withPath) {
    SWCharString name;
    // Right after Init no handle is open, so the first call goes straight to the list. A directory
    // leaves the list before it is read, so one that fails or has no match is not tried again.
    for (bool found = FindNextInDirectory(name); !found;) {
        Close();
        if (m_directories.IsEmpty())
            return false;
        const SWCharString directory = m_directories[0];
        m_directories.RemoveAt(0);
        found = FindFirst(directory, name);
    }
    // m_folder still belongs to this match, as it changes only when FindFirst starts on another
    // directory.
    out = withPath ? FoundEntryPath(m_folder, name) : name;
    return true;
}

bool SSFileSearch::FindNextInDirectory(SWCharString& name) {
    name.clear();
    if (!IsOpen())
        return false;
    for (WIN32_FIND_DATAW entry; FindNextFileW(m_handle.get(), &entry);) {
        if (Take(entry, name))
            return true;
    }
    // Must follow the failed FindNextFileW directly, before another call can change the last
    // error. The ordinary end of a directory comes here too.
    NoteFailure();
    return false;
}

// The system finds an entry by its short name too, and through a last part such as ".." one outside the
// folder. Neither fits the pattern by its own name.
bool SSFileSearch::Take(const WIN32_FIND_DATAW& entry, SWCharString& name) const {
    const std::wstring_view found = entry.cFileName;
    // With m_includeDots set, the dots must still fit the pattern: "*" takes them, "*.log" does
    // not.
    if ((!m_includeDots && (found == L"." || found == L"..")) ||
        !FitsFileNamePattern(found, m_namePattern.view()))
        return false;
    name = entry.cFileName;
    return true;
}

void SSFileSearch::NoteFailure() {
    const DWORD error = GetLastError();
    // These two codes mean that nothing was found or that the directory is finished. Others, such
    // as that for a missing path, are kept; a later directory that reads well does not clear them.
    if (error != ERROR_FILE_NOT_FOUND && error != ERROR_NO_MORE_FILES)
        m_failure = error;
}

bool SSFileSearch::Close() {
    m_handle.reset();
    return true;
}

void SSFileSearch::JoinPath(SWCharString& path, const SWCharString& name) {
    // An empty path gets no separator, which would turn a relative name into one from the root of
    // the drive.
    if (!path.isEmpty() && !path.view().ends_with(L'\\'))
        path += L'\\';
    path += name;
}

}  // namespace MorlundS301
