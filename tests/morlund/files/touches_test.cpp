// Each operation on a folder or a tree touches only what it names, and tells what it did. A small model of
// the tree predicts what the real one holds afterwards, and what the operation reports.
#include <algorithm>
#include <cwctype>
#include <filesystem>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "fixtures.h"
#include "morlund/files/sfilesys.h"

using namespace MorlundS301;

namespace {

namespace fs = std::filesystem;

// Paths are relative to the scratch folder, joined with backslashes; a folder has no bytes.
struct Entry {
    // This sets folders apart from files, because an empty `bytes` alone would not tell a folder
    // from an empty file.
    bool isDir = false;
    std::string bytes;
    // Compares kind and content, which lets two whole trees be compared with == on their maps.
    bool operator==(const Entry&) const = default;
};
using Tree = std::map<std::wstring, Entry>;

// An entry at the top, such as "t", has the empty string as its parent. In the model the empty
// string stands for the scratch folder itself.
std::wstring ParentOf(const std::wstring& path) {
    const std::size_t separator = path.rfind(L'\\');
    return separator == std::wstring::npos ? L"" : path.substr(0, separator);
}

// The empty folder adds no separator, so a path at the top is "t" and not "\t", and the keys of a
// tree keep one form.
std::wstring Join(const std::wstring& folder, const std::wstring& name) {
    return folder.empty() ? name : folder + L'\\' + name;
}

// The separator takes part in the comparison, so "t\older" is not below "t\old". A folder is not
// below itself either, except that everything counts as below the empty path.
bool IsBelow(const std::wstring& path, const std::wstring& folder) {
    return folder.empty() || path.starts_with(folder + L'\\');
}

// The folder that a sub-path leads to, or nothing if it leaves the scratch folder.
std::optional<std::wstring> Resolve(const std::wstring& path) {
    // The parts form a stack, and ".." takes off the last one without asking whether it exists. So
    // "t\missing\..\sub" gives "t\sub" although no folder is called "missing".
    std::vector<std::wstring> parts;
    std::wstringstream stream(path);
    for (std::wstring part; std::getline(stream, part, L'\\');) {
        if (part == L"..") {
            // Nothing is left to take off, as with the second ".." of "t\..\..", so the path would
            // climb above the scratch folder.
            if (parts.empty())
                return std::nullopt;
            parts.pop_back();
        } else if (!part.empty() && part != L".") {
            // Empty parts come from doubled separators. They and "." change nothing, so they are
            // dropped here.
            parts.push_back(part);
        }
    }
    std::wstring folder;
    for (const std::wstring& part : parts)
        folder = Join(folder, part);
    return folder;
}

// The plain meaning of '*' and '?', without regard to case. The patterns below are those whose meaning
// every reading of wildcards shares.
bool Fits(std::wstring_view name, std::wstring_view pattern) {
    // A used-up pattern fits only a used-up name. This ends the recursion and keeps "*.doc" from
    // fitting "report.docx".
    if (pattern.empty())
        return name.empty();
    // The star either stands for nothing, and the rest of the pattern goes on at the same place,
    // or it swallows one character and is tried again. Both are tried, so "*a*" finds its letter
    // wherever it stands in the name.
    if (pattern[0] == L'*')
        return Fits(name, pattern.substr(1)) || (!name.empty() && Fits(name.substr(1), pattern));
    // A '?' needs exactly one character: "?b.htm" fits "ab.htm" but not "b.htm".
    return !name.empty() && (pattern[0] == L'?' || std::towlower(pattern[0]) == std::towlower(name[0])) &&
           Fits(name.substr(1), pattern.substr(1));
}

// "*.*" stands for every name, even one without a dot such as "notes", which Fits would turn down.
bool FitsPattern(const std::wstring& name, const std::wstring& pattern) {
    return pattern == L"*.*" || Fits(name, pattern);
}

// Names whose short forms fit patterns that the names themselves do not: page.html is PAGE~XYZ.HTM.
const wchar_t* const kFileNames[] = {L"a.log",  L"b.log",       L"a.logs",           L"page.html",
                                     L"ab.htm", L"report.docx", L"report.doc",       L"notes",
                                     L"x.TXT",  L"a b.htm",     L"LongFileName.txt", L"é.log"};
// These differ from each other and from the file names by more than case. The model compares paths
// exactly, so two names that differ only in case would be two entries for it but could be one on
// disk.
const wchar_t* const kFolderNames[] = {L"old", L"sub", L"Old Files"};
const wchar_t* const kPatterns[] = {L"*",     L"*.*",    L"*.log",  L"*.htm",  L"*.doc",   L"*.txt",
                                    L"a*",    L"*a*",    L"p?ge*",  L"*~*",    L"REPORT*", L"b.log",
                                    L"*.LOG", L"?b.htm", L"*.htm*", L"*.doc*", L"O*",      L"notes"};
// Where these lead depends on the folder they start from. From "t", "..\t\old\" comes back to
// "t\old". From "t\sub" it gives "t\t\old", which does not exist, so there the operation is
// expected to fail.
const wchar_t* const kSubPaths[] = {L"",          L"old\\",        L"sub\\",          L"..\\",
                                    L"old\\..\\", L"..\\t\\old\\", L"sub\\..\\old\\", L"missing\\..\\sub\\",
                                    L"missing\\"};

// Describe(const Operation&) uses these values as indexes into its names, and MakeOperation draws
// a number below 8 to choose one. A new kind needs a change in both places, and in both switches
// that run an operation.
enum class Kind { RemoveContent, RemoveContentEx, Listing, Remove, RemoveContents, Copy, Rename, Measure };

struct Operation {
    Kind kind;
    // For a copy or a rename both paths are relative to the scratch folder. For a pattern
    // operation `other` may begin with a sub-path that starts from `path`. The remaining kinds
    // leave it empty.
    std::wstring path, other;  // the folder and the pattern, or the source and the destination
};

// The tree is the state before the operation, so one case can be run again and again, by the model
// and for real.
struct Case {
    Tree tree;
    Operation operation;
};

// A folder is shown with a backslash at its end, a file with its size in parentheses.
std::wstring Describe(const Tree& tree) {
    std::wstringstream text;
    for (const auto& [path, entry] : tree)
        text << L"\n  " << path << (entry.isDir ? L"\\" : L" (" + std::to_wstring(entry.bytes.size()) + L")");
    return text.str();
}

std::wstring Describe(const Operation& operation) {
    // The order must be that of Kind, whose value is the index.
    const wchar_t* const names[] = {L"removeContent",  L"removeContentEx", L"listing",    L"rremove",
                                    L"rremoveContent", L"copyFile",        L"renameFile", L"measure"};
    return names[int(operation.kind)] + (L"(" + operation.path + L", " + operation.other + L")");
}

// What the operation reports: a sum, a count, the entries listed, or that it failed.
struct Outcome {
    Tree tree;
    std::wstring report;
    // The tree and the report must both agree. An operation that leaves the right tree but tells
    // the wrong sum counts as a failure.
    bool operator==(const Outcome&) const = default;
};

// Keeps its own copy of the tree and plays the operation on the map alone. The texts it reports
// must match those of RunForReal character for character, since the two outcomes are compared as
// strings.
class Model {
public:
    explicit Model(const Tree& tree) : m_tree(tree) {}

    // Changes the tree that the model holds, so a second call would go on from the result of the
    // first. Callers make a new Model for each run.
    Outcome Run(const Operation& operation) {
        switch (operation.kind) {
        case Kind::RemoveContent:
        case Kind::RemoveContentEx:
            return RemoveMatches(operation.path, operation.other);
        case Kind::Listing:
            return Listing(operation.path, operation.other);
        case Kind::Remove:
            Erase(operation.path, true);
            return Done(L"");
        case Kind::RemoveContents:
            // A file has no content to remove, so the call is expected to fail and to leave the
            // file alone.
            if (!IsDir(operation.path))
                return Done(L"failed");
            Erase(operation.path, false);
            return Done(L"");
        case Kind::Copy:
            return Copy(operation.path, operation.other);
        case Kind::Rename:
            return Rename(operation.path, operation.other);
        case Kind::Measure:
            return Measure(operation.path);
        }
        return {};
    }

private:
    // The scratch folder itself has no entry in the map, hence the test for the empty path. A path
    // that does not exist is not a folder.
    bool IsDir(const std::wstring& path) const {
        return path.empty() || (m_tree.contains(path) && m_tree.at(path).isDir);
    }

    // Only the direct children, found by comparing parents. They are returned as a list of their
    // own, so that the caller may erase entries while it goes through them.
    std::vector<std::wstring> Children(const std::wstring& folder) const {
        std::vector<std::wstring> children;
        for (const auto& [path, entry] : m_tree) {
            if (ParentOf(path) == folder)
                children.push_back(path);
        }
        return children;
    }

    // Everything at any depth below the folder, without the folder itself. For a file the list is
    // empty.
    std::vector<std::wstring> Below(const std::wstring& folder) const {
        std::vector<std::wstring> below;
        for (const auto& [path, entry] : m_tree) {
            if (IsBelow(path, folder))
                below.push_back(path);
        }
        return below;
    }

    Outcome Done(const std::wstring& report) const { return {m_tree, report}; }

    // The folder `dir` followed by the sub-path of `spec`, and the pattern.
    static std::pair<std::optional<std::wstring>, std::wstring> Split(const std::wstring& dir,
                                                                      const std::wstring& spec) {
        // For the folder "t" and "..\t\old\*.log" the last separator splits off "*.log", and the
        // rest resolves to "t\old".
        const std::size_t separator = spec.rfind(L'\\');
        if (separator == std::wstring::npos)
            return {dir, spec};
        return {Resolve(dir + L'\\' + spec.substr(0, separator)), spec.substr(separator + 1)};
    }

    Outcome RemoveMatches(const std::wstring& dir, const std::wstring& spec) {
        const auto [folder, pattern] = Split(dir, spec);
        // The two ways to fail look alike: the sub-path leaves the scratch folder, or it leads to
        // something that is no folder. The sum is part of the report because the real functions
        // hand it out through a parameter.
        if (!folder || !IsDir(*folder))
            return Done(L"failed, 0 bytes");
        std::uint64_t sum = 0;
        for (const std::wstring& path : Children(*folder)) {
            // Without a separator rfind returns npos, and npos + 1 wraps around to 0, so a name at
            // the top is kept whole.
            const std::wstring name = path.substr(path.rfind(L'\\') + 1);
            // A matching folder goes only if it is empty. One that holds anything stays, and
            // nothing inside it is touched.
            if (!FitsPattern(name, pattern) || (IsDir(path) && !Children(path).empty()))
                continue;
            // The bytes have to be added before the entry is erased. A folder adds 0.
            sum += m_tree[path].bytes.size();
            m_tree.erase(path);
        }
        return Done(std::to_wstring(sum) + L" bytes");
    }

    Outcome Listing(const std::wstring& dir, const std::wstring& spec) const {
        const auto [folder, pattern] = Split(dir, spec);
        if (!folder || !IsDir(*folder))
            return Done(L"failed");
        // Sorted by name, because the order of the real listing is not under test. RunForReal
        // sorts its entries in the same way.
        std::map<std::wstring, std::wstring> listed;
        for (const std::wstring& path : Children(*folder)) {
            const std::wstring name = path.substr(path.rfind(L'\\') + 1);
            const Entry& entry = m_tree.at(path);
            if (FitsPattern(name, pattern))
                listed[name] = entry.isDir ? L"folder" : std::to_wstring(entry.bytes.size());
        }
        std::wstring report;
        for (const auto& [name, what] : listed)
            report += name + L": " + what + L"; ";
        return Done(report);
    }

    void Erase(const std::wstring& path, bool withTop) {
        // Below collects the paths first, so erasing them does not disturb a running loop over the
        // map.
        for (const std::wstring& below : Below(path))
            m_tree.erase(below);
        if (withTop)
            m_tree.erase(path);
    }

    // The destination is always new and outside the source, unless the source holds everything.
    Outcome Copy(const std::wstring& source, const std::wstring& destination) {
        // Copying "t" to "t\copy\old" would put the copy inside its source. This is checked before
        // any folder is made, so a refused copy leaves no trace.
        if (IsBelow(destination, source))
            return Done(L"failed");
        // Missing folders on the way to the destination are made too: for "t\copy\old" this adds
        // "t\copy" and sets "t" to what it already is.
        for (std::wstring folder = ParentOf(destination); !folder.empty(); folder = ParentOf(folder))
            m_tree[folder] = {true, ""};
        const Tree before = m_tree;
        m_tree[destination] = before.at(source);
        // What follows the source path still begins with its separator. Copying "t\old" to
        // "t\copy\sub" turns "t\old\a.log" into "t\copy\sub\a.log". A single file has nothing
        // below it and is done already.
        for (const std::wstring& path : Below(source))
            m_tree[destination + path.substr(source.size())] = before.at(path);
        return Done(L"");
    }

    Outcome Rename(const std::wstring& from, const std::wstring& to) {
        // Only files are renamed, and only into a folder that exists. A file already at the
        // destination is replaced.
        if (IsDir(from) || IsDir(to) || !IsDir(ParentOf(to)))
            return Done(L"failed");
        const Entry moved = m_tree.at(from);
        m_tree.erase(from);
        m_tree[to] = moved;
        return Done(L"");
    }

    Outcome Measure(const std::wstring& folder) const {
        std::uint64_t bytes = 0;
        // The count of all entries starts at 1 for the folder itself, which Below leaves out.
        int files = 0, all = 1;
        for (const std::wstring& path : Below(folder)) {
            bytes += m_tree.at(path).bytes.size();
            files += !m_tree.at(path).isDir;
            ++all;
        }
        return Done(std::to_wstring(bytes) + L" bytes, " + std::to_wstring(files) + L" files, " +
                    std::to_wstring(all) + L" entries");
    }

    Tree m_tree;
};

// The sum is stored even when the removal fails.
template <class Size>
std::wstring RemoveMatches(void (*remove)(const SWCharString&, const SWCharString&, Size&),
                           const SWCharString& dir, const SWCharString& pattern) {
    // The caller chooses the function, and its last parameter decides whether the sum has 32 or 64
    // bits.
    Size removedBytes = 0;
    std::wstring report;
    try {
        remove(dir, pattern, removedBytes);
    } catch (const SFileSysException&) {
        // The exception is caught here and not in RunForReal, where the sum would be lost.
        report = L"failed, ";
    }
    return report + std::to_wstring(removedBytes) + L" bytes";
}

// Makes the tree for real, runs the operation and reads the tree back.
Outcome RunForReal(const Case& c) {
    const ScratchFolder folder;
    for (const auto& [path, entry] : c.tree) {
        if (entry.isDir)
            folder.MakeFolder(path);
        else
            folder.Write(path, entry.bytes);
    }
    const Operation& operation = c.operation;
    // `other` is passed on as it stands only as a pattern. Copy and Rename turn it into a full
    // path themselves.
    const SWCharString path = folder.Path(operation.path), other = operation.other.c_str();
    std::wstring report;
    try {
        switch (operation.kind) {
        case Kind::RemoveContent:
            report = RemoveMatches(SFileSys::removeContent, path, other);
            break;
        case Kind::RemoveContentEx:
            report = RemoveMatches(SFileSys::removeContentEx, path, other);
            break;
        case Kind::Listing: {
            SIArray<DirEntry> entries;
            SFileSys::listing(folder.Path(operation.path + L'\\'), other, entries);
            // The map puts the entries in the order that Model::Listing uses.
            std::map<std::wstring, std::wstring> listed;
            for (const DirEntry& entry : entries)
                listed[Text(entry.name)] = entry.isDirectory ? L"folder" : std::to_wstring(entry.size);
            for (const auto& [name, what] : listed)
                report += name + L": " + what + L"; ";
            break;
        }
        case Kind::Remove:
            // Removing, copying and renaming report nothing when they succeed, so the text stays
            // empty as in the model.
            SFileSys::rremove(path);
            break;
        case Kind::RemoveContents:
            SFileSys::rremoveContent(path);
            break;
        case Kind::Copy:
            SFileSys::copyFile(path, folder.Path(operation.other), false);
            break;
        case Kind::Rename:
            SFileSys::renameFile(path, folder.Path(operation.other));
            break;
        case Kind::Measure:
            report = std::to_wstring(SFileSys::rsizeEx(path)) + L" bytes, " +
                     std::to_wstring(SFileSys::countFiles(path)) + L" files, " +
                     std::to_wstring(SFileSys::countAll(path)) + L" entries";
            break;
        }
    } catch (const SFileSysException&) {
        // Which error it was does not matter here. The model only predicts that the operation
        // fails, and the tests of single functions look at type and reason.
        report = L"failed";
    }

    Outcome outcome{{}, report};
    // The whole scratch folder is read back, not only the folder that was named, so damage
    // elsewhere shows as well. Cutting off the root leaves relative paths like those of the model.
    const std::wstring root = Text(folder.Path());
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
        const std::wstring relative = entry.path().wstring().substr(root.size());
        outcome.tree[relative] = {entry.is_directory(), entry.is_directory() ? "" : folder.Read(relative)};
    }
    return outcome;
}

class CaseMaker {
public:
    Case Make(int size) {
        Case c;
        // Everything lies below "t", so a sub-path can climb to the scratch folder and come down
        // again. It also means that there is always a folder to pick.
        c.tree[L"t"] = {true, ""};
        for (int i = 0; i < size; ++i) {
            std::wstring folder = L"t";
            // Goes down through at most two levels, making the folders that are missing. Folders
            // that already exist are used again, so later turns fill up earlier ones.
            for (int depth = m_random() % 3; depth > 0; --depth) {
                folder = Join(folder, Pick(kFolderNames));
                if (c.tree.contains(folder) && !c.tree[folder].isDir)
                    break;
                c.tree[folder] = {true, ""};
            }
            // At most three files. A name drawn twice replaces the earlier file. Each has 1 to 9
            // bytes and never 0, so a file that is wrongly removed or kept changes the sum.
            for (int files = m_random() % 4; files > 0 && c.tree[folder].isDir; --files)
                c.tree[Join(folder, Pick(kFileNames))] = {false, std::string(1 + m_random() % 9, 'x')};
        }
        c.operation = MakeOperation(c.tree);
        return c;
    }

private:
    template <class T, std::size_t n>
    T Pick(T (&choices)[n]) {
        return choices[m_random() % n];
    }

    std::wstring PickEntry(const Tree& tree, bool folderOnly) {
        std::vector<std::wstring> paths;
        for (const auto& [path, entry] : tree) {
            if (entry.isDir || !folderOnly)
                paths.push_back(path);
        }
        // The list must not be empty, or the remainder would divide by zero. The folder "t" in
        // each tree sees to that.
        return paths[m_random() % paths.size()];
    }

    // "*.log" for a.log, or the name itself if it has no extension.
    static std::wstring ExtensionOf(const std::wstring& path) {
        const std::wstring name = path.substr(path.rfind(L'\\') + 1);
        const std::size_t dot = name.rfind(L'.');
        return dot == std::wstring::npos ? name : L"*" + name.substr(dot);
    }

    // A sub-path from `dir` up to the top and down to `folder`.
    std::wstring RoundAbout(const std::wstring& dir, const std::wstring& folder) {
        // For the folder "t\old" there is one separator, so two steps lead up: "..\..\t\sub\"
        // reaches "t\sub". The detour through "missing" in half of the cases must change nothing.
        std::wstring path = m_random() % 2 ? L"missing\\..\\" : L"";
        for (std::size_t depth = std::ranges::count(dir, L'\\') + 1; depth > 0; --depth)
            path += L"..\\";
        return path + folder + L'\\';
    }

    Operation MakeOperation(const Tree& tree) {
        // The 8 is the number of kinds.
        const Kind kind = Kind(m_random() % 8);
        switch (kind) {
        case Kind::RemoveContent:
        case Kind::RemoveContentEx:
        case Kind::Listing: {
            const std::wstring dir = PickEntry(tree, true);
            const std::wstring subPath =
                m_random() % 2 ? std::wstring(Pick(kSubPaths)) : RoundAbout(dir, PickEntry(tree, true));
            return {kind, dir,
                    subPath + (m_random() % 3 ? Pick(kPatterns) : ExtensionOf(PickEntry(tree, false)))};
        }
        case Kind::Copy:
            // "copy" is in neither list of names, so the destination cannot exist yet.
            return {kind, PickEntry(tree, false), L"t\\copy\\" + std::wstring(Pick(kFolderNames))};
        case Kind::Rename: {
            const std::wstring from = PickEntry(tree, false),
                               to = Join(PickEntry(tree, true), Pick(kFileNames));
            // A rename of an entry to its own name is not tried. Such a draw becomes a measurement
            // of "t".
            if (from != to)
                return {kind, from, to};
            return {Kind::Measure, L"t", L""};
        }
        case Kind::Measure:
            return {kind, PickEntry(tree, true), L""};
        // Removing takes files as well as folders, so that removing the contents of a file is
        // tried too.
        default:
            return {kind, PickEntry(tree, false), L""};
        }
    }

    // The fixed seed makes a build draw the same cases in every run. The state goes on from round
    // to round, so a case can only be reached by making those before it.
    std::mt19937 m_random{20070309};
};

bool Holds(const Case& c) {
    return RunForReal(c) == Model(c.tree).Run(c.operation);
}

// Leaves out the files and empty folders that the operation does not name, as long as the case still fails.
Case Shrink(Case c) {
    // Each turn drops one entry and starts over, until no single entry can be left out any more.
    // The tree gets smaller every time, so this ends.
    for (bool smaller = true; smaller;) {
        smaller = false;
        for (const auto& [path, entry] : c.tree) {
            // Only an entry with nothing below it may go. Dropping a folder with content would
            // leave entries without their folder.
            const bool isLeaf = std::ranges::none_of(
                c.tree, [&](const auto& other) { return IsBelow(other.first, path) && other.first != path; });
            if (!isLeaf || path == c.operation.path || path == c.operation.other)
                continue;
            Case without = c;
            without.tree.erase(path);
            // Any failure will do, even if it differs from the one that was found first.
            if (!Holds(without)) {
                c = without;
                smaller = true;
                // The loop runs over the tree that has just been replaced, so it must not go on.
                break;
            }
        }
    }
    return c;
}

TEST(Touches, EveryOperationTouchesOnlyWhatItNamesAndTellsWhatItDid) {
    // Where files have no short forms, a pattern such as "*.htm" against page.html would prove
    // little.
    ASSERT_TRUE(MakesShortNames());

    CaseMaker maker;
    for (int round = 0; round < 200; ++round) {
        // The size grows from 2 in round 0 to 26 in round 199, so simple faults tend to show in
        // small trees.
        const Case c = maker.Make(2 + round / 8);
        if (!Holds(c)) {
            const Case smallest = Shrink(c);
            // Both sides run once more on the smallest case, because Holds only tells whether they
            // agree.
            const Outcome real = RunForReal(smallest),
                          expected = Model(smallest.tree).Run(smallest.operation);
            FAIL() << "in round " << round << ", " << Describe(smallest.operation) << " in the tree"
                   << Describe(smallest.tree) << "\nreports " << real.report << "\ninstead of "
                   << expected.report << "\nand leaves" << Describe(real.tree) << "\ninstead of"
                   << Describe(expected.tree);
        }
    }
}

}  // namespace
