/*
 * Checks SFileSys on real files: what it says about paths, how it creates, lists, copies and
 * removes entries, how it draws unique names, and how it reports failure. Tests share a fixture
 * that gives each its own scratch folder and a sink for reported messages. Fails matches type,
 * reason and the function's name at the end of the message. States that are hard to reach come
 * from obstacles: locks, sparse files, a dangling link, refused memory, and system functions
 * redirected for as long as an ImportRedirect lives.
 */
#include "morlund/files/sfilesys.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <map>
#include <regex>
#include <string>
#include <thread>
#include <utility>

#include "fixtures.h"
#include "support/environment.h"
#include "support/import_redirect.h"
#include "support/no_memory.h"
#include "support/recording_sink.h"

using namespace MorlundS301;

namespace {

using Type = SFileSysException::Type;
using Reason = SFileSysException::Reason;

// Each test gets a new instance, hence an empty folder and a sink without messages from other
// tests.
class FileSystem : public testing::Test {
protected:
    SWCharString Drive() const { return folder.Path().left(2); }

    // The same place by a path that begins with two backslashes, as that of a share does.
    SWCharString LikeShare(std::wstring_view name) const { return L"\\\\?\\" + folder.Path(name); }

    const ScratchFolder folder;
    RecordingSink sink;
};

TEST_F(FileSystem, TellsFilesDirectoriesAndDrivesApart) {
    // A bare drive such as "C:" is a drive and no directory; with its separator it is a directory
    // and no drive.
    const struct {
        SWCharString path;
        bool isFile, isDir, isDrive;
    } cases[] = {
        {folder.Write(L"größe\\日本.txt", ""), true, false, false},
        {folder.Path(L"größe"), false, true, false},
        {folder.Path(L"größe\\"), false, true, false},
        {Drive() + L"\\", false, true, false},
        {Drive(), false, false, true},
    };
    for (const auto& [path, isFile, isDir, isDrive] : cases) {
        SCOPED_TRACE(testing::PrintToString(Text(path)));
        EXPECT_TRUE(SFileSys::exists(path));
        EXPECT_EQ(SFileSys::isFile(path), isFile);
        EXPECT_EQ(SFileSys::isDir(path), isDir);
        EXPECT_EQ(SFileSys::isDrive(path), isDrive);
    }
    // A search for "*" would find the folder made above, so existence must not be told by a search
    // that takes wildcards.
    for (const SWCharString& path : {SWCharString(), folder.Path(L"missing"), folder.Path(L"*")})
        EXPECT_FALSE(SFileSys::exists(path)) << Text(path);
}

TEST_F(FileSystem, ExistenceIsToldWithoutMemory) {
    // Its trailing separator is cut from a copy.
    const SWCharString path = folder.MakeFolder(L"größe") + L"\\";
    // The result leaves the inner block before it is checked, because memory is refused until
    // noMemory ends and the check itself may need some.
    bool exists = false;
    {
        const NoMemory noMemory;
        exists = SFileSys::exists(path);
    }
    EXPECT_TRUE(exists);
}

// A file's path with a separator behind it makes isDir throw instead of answering false, and the
// attribute failure is reported too.
TEST_F(FileSystem, FileNamedAsADirectoryCannotBeExamined) {
    folder.Write(L"f", "");
    EXPECT_THROW(SFileSys::isDir(folder.Path(L"f\\")), SFileSysException);
    EXPECT_TRUE(
        sink.Reported(L"Failed to get file attribute for file: " + Text(folder.Path(L"f\\, error: "))));
}

// Windows has its texts in the languages that are installed, and gives none for a request in another. Here
// only English is, and the user's language is another one.
DWORD WINAPI FormatMessageInEnglishOnly(DWORD flags, const void* source, DWORD id, DWORD language,
                                        wchar_t* buffer, DWORD size, va_list* arguments) {
    // The neutral language lets the system choose, so it goes through like US English. Any other
    // request fails as it would where that language is not installed.
    if (language != MAKELANGID(LANG_NEUTRAL, SUBLANG_NEUTRAL) &&
        language != MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US)) {
        SetLastError(ERROR_RESOURCE_LANG_NOT_FOUND);
        return 0;
    }
    return ImportRedirect<FormatMessageInEnglishOnly>::real(flags, source, id, language, buffer, size,
                                                            arguments);
}

TEST_F(FileSystem, ReasonFromWindowsComesInALanguageThatItHas) {
    // The redirect must stand before the call, since the text is fetched while the exception is
    // being made. The reason must not come out empty when the first language is refused.
    const ImportRedirect<FormatMessageInEnglishOnly> messages("FormatMessageW");
    try {
        SFileSys::GetEntryInfo(folder.Path(L"missing"), L"f");
        ADD_FAILURE() << "nothing was thrown";
    } catch (const SFileSysException& error) {
        EXPECT_EQ(Text(error.getReasonText()), L"File not found.\r\n");
    }
}

TEST_F(FileSystem, MissingPathThrowsInTheNameOfTheFunctionCalled) {
    const SWCharString path = folder.Path(L"missing");
    SIArray<DirEntry> entries;
    // The names are those in the exception, which may differ from the one called:
    // HasOwnerExePermission reports its helper. An inner function that let its own exception
    // through would show up here by its name.
    const std::pair<std::wstring, std::function<void()>> calls[] = {
        {L"isDrive", [&] { SFileSys::isDrive(path); }},
        {L"isDir", [&] { SFileSys::isDir(path); }},
        {L"isFile", [&] { SFileSys::isFile(path); }},
        {L"size", [&] { SFileSys::size(path); }},
        {L"sizeEx", [&] { SFileSys::sizeEx(path); }},
        {L"getLastModifiedTime", [&] { SFileSys::getLastModifiedTime(path); }},
        {L"setLastModifiedTime", [&] { SFileSys::setLastModifiedTime(path, SDateTime::Now()); }},
        {L"renameFile", [&] { SFileSys::renameFile(path, path); }},
        {L"giveAccess", [&] { SFileSys::giveAccess(path, true); }},
        {L"HasOwnerPermissionHelper", [&] { SFileSys::HasOwnerExePermission(path); }},
        {L"listing", [&] { SFileSys::listing(path, L"*", entries); }},
        {L"rsize", [&] { SFileSys::rsize(path); }},
        {L"rsizeEx", [&] { SFileSys::rsizeEx(path); }},
        {L"countFiles", [&] { SFileSys::countFiles(path); }},
        {L"countAll", [&] { SFileSys::countAll(path); }},
        {L"copyFile", [&] { SFileSys::copyFile(path, path, true); }},
    };
    for (const auto& [function, call] : calls)
        EXPECT_TRUE(Fails(call, Type::NotFound, Reason::NotFound, function)) << function;
}

TEST_F(FileSystem, RemovingWhatIsMissingIsNoFailure) {
    const SWCharString path = folder.Path(L"missing\\too");
    // Starts at a value that no removal gives, to show that a missing folder leaves the sum
    // untouched.
    std::uint32_t removedBytes = 7;
    SFileSys::remove(path);
    SFileSys::rremove(path);
    SFileSys::rremoveContent(path);
    SFileSys::removeContent(path, L"*", removedBytes);
    EXPECT_EQ(removedBytes, 7u);
}

TEST_F(FileSystem, MakeAbsoluteResolvesOnlyTheLeadingSteps) {
    const WorkingIn here(folder.MakeFolder(L"p\\ü\\r"));
    // From p\ü\r, each leading ".." takes off one folder, so two of them lead to p. A ".." counts
    // only with a separator behind it: "..\.." climbs once and keeps the second. After the first
    // ordinary name nothing is resolved, as in "a\..\b". At the root there is nothing to climb,
    // and a path with a drive or a server only has its slashes turned.
    const std::pair<SWCharString, SWCharString> cases[] = {
        {L"", folder.Path(L"p\\ü\\r")},
        {L"x", folder.Path(L"p\\ü\\r\\x")},
        {L"..\\..\\x", folder.Path(L"p\\x")},
        {L"./../x/y", folder.Path(L"p\\ü\\x\\y")},
        {L"..\\", folder.Path(L"p\\ü\\")},
        {L"..\\..", folder.Path(L"p\\ü\\..")},
        {L".x\\y", folder.Path(L"p\\ü\\r\\.x\\y")},
        {L"a\\..\\b", folder.Path(L"p\\ü\\r\\a\\..\\b")},
        {L"\\x", Drive() + L"\\x"},
        {L"\\..\\x", Drive() + L"\\x"},
        {L"Q:x/../y", L"Q:x\\..\\y"},
        {L"//server/share", L"\\\\server\\share"},
    };
    for (const auto& [path, absolute] : cases)
        EXPECT_EQ(Text(SFileSys::makeAbsolute(path)), Text(absolute)) << Text(path);
    // None of the paths above may cause a report; the doubled separator below must.
    EXPECT_TRUE(sink.Take().empty());

    SFileSys::makeAbsolute(L".\\\\x");
    EXPECT_TRUE(sink.Reported(L"DIRSEPARATOR"));
}

// The current directory belongs to the whole process. If makeAbsolute changed it even for a moment
// to resolve a path, this thread would see it while polling during the 2000 calls.
TEST_F(FileSystem, MakeAbsoluteNeverMovesTheCurrentDirectory) {
    const SWCharString start = folder.MakeFolder(L"a");
    const WorkingIn here(start);
    std::atomic<bool> done = false;
    std::thread resolver([&] {
        for (int i = 0; i < 2000; ++i)
            SFileSys::makeAbsolute(L"..\\x");
        done = true;
    });
    bool moved = false;
    while (!done)
        moved |= Text(SFileSys::getCurrentDirectory()) != Text(start);
    resolver.join();
    EXPECT_FALSE(moved);
}

TEST_F(FileSystem, CurrentDirectoryIsSetOrRefused) {
    const WorkingIn here(folder.Path());
    SFileSys::setCurrentDirectory(folder.MakeFolder(L"日本"));
    // The relative name is looked for in 日本, and the failure leaves that folder as the current
    // one.
    EXPECT_TRUE(Fails([] { SFileSys::setCurrentDirectory(L"missing"); }, Type::SetCurrentDir,
                      Reason::NotFound, L"setCurrentDirectory"));
    EXPECT_EQ(Text(SFileSys::getCurrentDirectory()), Text(folder.Path(L"日本")));
}

TEST_F(FileSystem, MakeDirectoriesCreatesAllButTheRoot) {
    const WorkingIn here(folder.Path());
    SFileSys::makeDirectories(folder.Path(L"a\\ä\\c"));
    // Asking again for folders that exist is no failure.
    SFileSys::makeDirectories(folder.Path(L"a\\ä\\c"));
    SFileSys::makeDirectories(L"single");
    SFileSys::makeDirectories(L"single\\b\\c\\");
    SFileSys::makeDirectories(LikeShare(L"shared\\b"));
    for (const auto* made : {L"a\\ä\\c", L"single\\b\\c", L"shared\\b"})
        EXPECT_TRUE(folder.Has(made)) << made;

    // The first step of a longer relative path counts as its root and must exist. So "missing\b"
    // fails, while "single\b\c\" works because "single" was made before, on its own.
    EXPECT_TRUE(Fails([] { SFileSys::makeDirectories(L"missing\\b"); }, Type::MakeDirectory, Reason::NotFound,
                      L"makeDirectory"));
    // A file is no directory, wherever it stands.
    folder.Write(L"a\\file", "kept");
    for (const auto* path : {L"a\\file", L"a\\file\\", L"a\\file\\below"}) {
        EXPECT_TRUE(Fails([&] { SFileSys::makeDirectories(folder.Path(path)); }, Type::MakeDirectory,
                          Reason::InvalidPath, L"makeDirectory"))
            << path;
        // makeDirectory alone looks no further than the last step: below a file it finds no parent
        // and says NotFound. makeDirectories, which walks the path, meets the file itself and says
        // InvalidPath in all three cases.
        EXPECT_TRUE(
            Fails([&] { SFileSys::makeDirectory(folder.Path(path)); }, Type::MakeDirectory,
                  path == std::wstring_view(L"a\\file\\below") ? Reason::NotFound : Reason::InvalidPath,
                  L"makeDirectory"))
            << path;
    }
    EXPECT_EQ(folder.Read(L"a\\file"), "kept");
    // These have no root to start from: nothing at all, a server without a share, and a drive that
    // is not there. makeDirectories refuses them in its own name, before it tries to make
    // anything.
    for (const auto* path : {L"", L"\\\\server", L"\\\\?\\Q:\\x"})
        EXPECT_TRUE(Fails([&] { SFileSys::makeDirectories(path); }, Type::MissingDirectory,
                          Reason::InvalidPath, L"makeDirectories"))
            << path;
}

TEST_F(FileSystem, RemoveRefusesLockedFilesAndFullDirectories) {
    const SWCharString file = folder.Write(L"d\\é", "");
    OwnedHandle lock = Lock(file);
    EXPECT_TRUE(Fails([&] { SFileSys::remove(file); }, Type::Remove, Reason::AccessDenied, L"remove"));
    // The folder still holds the locked file. A folder that is not empty gives the reason Other,
    // not AccessDenied.
    EXPECT_TRUE(Fails([&] { SFileSys::remove(folder.Path(L"d")); }, Type::Remove, Reason::Other, L"remove"));

    lock.reset();
    SFileSys::remove(file);
    SFileSys::remove(folder.Path(L"d\\"));
    EXPECT_EQ(folder.List(), Names{});
}

TEST_F(FileSystem, FileNamedAsADirectoryIsRefusedRatherThanLeft) {
    folder.Write(L"f", "kept");
    // exists accepts the separator behind a file's name, but remove must not take that as leave to
    // delete the file, nor return as if it were gone.
    EXPECT_TRUE(SFileSys::exists(folder.Path(L"f\\")));
    EXPECT_TRUE(
        Fails([&] { SFileSys::remove(folder.Path(L"f\\")); }, Type::Remove, Reason::InvalidPath, L"remove"));
    EXPECT_EQ(folder.Read(L"f"), "kept");
}

TEST_F(FileSystem, LinkThatLeadsNowhereIsNoDirectory) {
    const SWCharString target = folder.MakeFolder(L"target");
    const Link link(folder.Path(L"link"), target);
    // Taking the target away after linking leaves a name that is in use but leads to no folder.
    ASSERT_TRUE(RemoveDirectoryW(target.getString()));
    for (const auto* name : {L"link", L"link\\"}) {
        EXPECT_TRUE(Fails([&] { SFileSys::makeDirectory(folder.Path(name)); }, Type::MakeDirectory,
                          Reason::AlreadyExists, L"makeDirectory"))
            << name;
        EXPECT_TRUE(Fails([&] { SFileSys::makeDirectories(folder.Path(name)); }, Type::MakeDirectory,
                          Reason::AlreadyExists, L"makeDirectory"))
            << name;
    }
    // Making a folder through the link would have created its target.
    EXPECT_FALSE(folder.Has(L"target"));
    ASSERT_TRUE(CreateDirectoryW(target.getString(), nullptr));  // so that the link can go
}

TEST_F(FileSystem, MatchesAreRemovedWhereTheyWereFoundAndByTheirLongNames) {
    ASSERT_TRUE(MakesShortNames());
    // The sums follow from the sizes written below: "old\*.log" takes 3 + 4 = 7 bytes, "..\*.log"
    // from within old takes 1 + 2 = 3. Both folders hold files of the same names, so a removal in
    // the wrong folder shows in what is left. "*.htm" must take nothing, although page.html has a
    // short name that ends in .HTM.
    const struct {
        const wchar_t* dir;
        const wchar_t* pattern;
        std::uint64_t removedBytes;
        Names left;
    } cases[] = {
        {L"", L"old\\*.log", 7, {L"a.log", L"b.log", L"old\\keep.txt", L"page.html", L"report.docx"}},
        {L"old",
         L"..\\*.log",
         3,
         {L"old\\a.log", L"old\\b.log", L"old\\keep.txt", L"page.html", L"report.docx"}},
        {L"",
         L"*.htm",
         0,
         {L"a.log", L"b.log", L"old\\a.log", L"old\\b.log", L"old\\keep.txt", L"page.html", L"report.docx"}},
        {L"",
         L"*.doc*",
         4,
         {L"a.log", L"b.log", L"old\\a.log", L"old\\b.log", L"old\\keep.txt", L"page.html"}},
    };
    for (const auto& [dir, pattern, removedBytes, left] : cases) {
        // The 32-bit and the 64-bit form must remove the same files, so each gets a tree of its
        // own.
        for (const bool wide : {false, true}) {
            const ScratchFolder tree;
            for (const auto& [name, bytes] : {std::pair{L"a.log", "1"},
                                              {L"b.log", "22"},
                                              {L"old\\a.log", "333"},
                                              {L"old\\b.log", "4444"},
                                              {L"old\\keep.txt", ""},
                                              {L"page.html", "55555"},
                                              {L"report.docx", "4444"}})
                tree.Write(name, bytes);
            std::uint32_t removed = 0;
            std::uint64_t removedEx = 0;
            if (wide)
                SFileSys::removeContentEx(tree.Path(dir), pattern, removedEx);
            else
                SFileSys::removeContent(tree.Path(dir), pattern, removed);
            EXPECT_EQ(wide ? removedEx : removed, removedBytes) << pattern;

            Names found = tree.List();
            for (const std::wstring& name : tree.List(L"old"))
                found.push_back(L"old\\" + name);
            // The folder itself stands in the top list; only files are compared.
            std::erase(found, L"old");
            std::ranges::sort(found);
            EXPECT_EQ(found, left) << pattern;
        }
    }
}

TEST_F(FileSystem, PatternsFindEntriesByTheirLongNamesAlone) {
    ASSERT_TRUE(MakesShortNames());
    folder.Write(L"page.html", "");
    folder.Write(L"ab.htm", "");
    folder.Write(L"report.docx", "");
    EXPECT_STREQ(SFileSys::GetEntryInfo(folder.Path(L"*.htm"), L"").cFileName, L"ab.htm");
    // Only the short name of report.docx fits this pattern, so it counts as no match.
    EXPECT_TRUE(Fails([&] { SFileSys::GetEntryInfo(folder.Path(L"*.doc"), L"caller"); }, Type::GetAttributes,
                      Reason::NotFound, L"caller"));
    SIArray<DirEntry> entries;
    SFileSys::listing(folder.Path(), L"*.doc", entries);
    // The searches append to one array, so a single element at the end proves that the first found
    // nothing and the second did not take page.html.
    SFileSys::listing(folder.Path(), L"*.htm", entries);
    ASSERT_EQ(entries.GetSize(), 1);
    EXPECT_EQ(Text(entries[0].name), L"ab.htm");

    // A short name given in full names its entry.
    wchar_t shortPath[MAX_PATH];
    // Without this the check below could pass for want of a short name, or read a buffer that was
    // never filled.
    ASSERT_GT(GetShortPathNameW(folder.Path(L"report.docx").getString(), shortPath, MAX_PATH), 0u);
    EXPECT_STREQ(SFileSys::GetEntryInfo(shortPath, L"").cFileName, L"report.docx");
}

TEST_F(FileSystem, RemoveContentSumsOnlyWhatItRemoved) {
    folder.Write(L"a.tmp", "123");
    WriteHuge(folder, L"huge.tmp", 4 * kGigabyte);
    folder.MakeFolder(L"empty.tmp");
    folder.Write(L"full.tmp\\inner.tmp", "1");
    const SWCharString other = folder.Write(L"other", "12");
    const OwnedHandle lock = Lock(folder.Write(L"locked.tmp", "12345"));

    // Starts at 1 to show that the sum replaces the old value and is not added to it.
    std::uint64_t removedBytes = 1;
    SFileSys::removeContentEx(folder.Path(), L"*.tmp", removedBytes);
    // 3 bytes of a.tmp and 4 GB of huge.tmp. The locked file stays and its 5 bytes are not
    // counted; its failure is reported and not thrown, so that the rest can go on. The empty
    // folder is removed, the full one is left.
    EXPECT_EQ(removedBytes, 4 * kGigabyte + 3);
    EXPECT_EQ(folder.List(), (Names{L"full.tmp", L"locked.tmp", L"other"}));
    EXPECT_TRUE(
        sink.Reported(L"Can't remove file " + Text(folder.Path(L"locked.tmp. Reason: Failed to remove"))));

    std::uint32_t fewBytes = 1;
    EXPECT_TRUE(Fails([&] { SFileSys::removeContent(other, L"*", fewBytes); }, Type::RemoveContent,
                      Reason::InvalidPath, L"removeContent"));
    SFileSys::removeContent(folder.Path(), L"o*", fewBytes);
    EXPECT_EQ(fewBytes, 2u);

    // A sum that 32 bits cannot hold is not cut to one that they can.
    folder.Write(L"a.big", "123");
    WriteHuge(folder, L"huge.big", 4 * kGigabyte);
    // The sum is 4 GB + 3, which 32 bits would cut to 3. The exception comes only after the
    // removal: both files are gone, and the largest number stands in for the sum.
    EXPECT_TRUE(Fails([&] { SFileSys::removeContent(folder.Path(), L"*.big", fewBytes); }, Type::Size,
                      Reason::TooLarge, L"removeContent"));
    EXPECT_EQ(fewBytes, UINT32_MAX);
    EXPECT_EQ(folder.List(), (Names{L"full.tmp", L"locked.tmp"}));
}

TEST_F(FileSystem, RenameReplacesFilesAndRefusesDirectories) {
    const SWCharString to = folder.Write(L"d\\ü", "old");
    // The target exists already and must be replaced without a failure.
    SFileSys::renameFile(folder.Write(L"from", "new"), to);
    EXPECT_EQ(folder.Read(L"d\\ü"), "new");

    EXPECT_TRUE(Fails([&] { SFileSys::renameFile(to, folder.Path(L"missing\\x")); }, Type::Rename,
                      Reason::NotFound, L"renameFile"));
    EXPECT_TRUE(Fails([&] { SFileSys::renameFile(folder.Path(L"d"), folder.Path(L"e")); }, Type::Rename,
                      Reason::InvalidPath, L"renameFile"));
    EXPECT_TRUE(sink.Reported(L"Directory rename not supported"));
    // Neither refused renaming has made or moved anything: "d" still stands alone.
    EXPECT_EQ(folder.List(), Names{L"d"});
}

TEST_F(FileSystem, SizeIsCutTo32BitsAndSizeExIsNot) {
    const SWCharString path = WriteHuge(folder, L"f", 5 * kGigabyte);
    // 5 GB less the 4 GB that 32 bits count round leaves 1 GB.
    EXPECT_EQ(SFileSys::size(path), kGigabyte);
    EXPECT_EQ(SFileSys::sizeEx(path), 5 * kGigabyte);
}

TEST_F(FileSystem, EntryInfoOfADirectoryOnAShareComesFromItsDotEntry) {
    folder.MakeFolder(L"d");
    EXPECT_STREQ(SFileSys::GetEntryInfo(folder.Path(L"d\\"), L"").cFileName, L"d");
    // The two leading backslashes are enough to make the path pass for a share. The entry found is
    // then the one inside the folder, named ".", and not the folder's own.
    EXPECT_STREQ(SFileSys::GetEntryInfo(LikeShare(L"d\\"), L"").cFileName, L".");
    EXPECT_TRUE(Fails([&] { SFileSys::GetEntryInfo(folder.Path(L"missing"), L"caller"); },
                      Type::GetAttributes, Reason::NotFound, L"caller"));
}

TEST_F(FileSystem, ModifiedTimeIsKeptInUtc) {
    const SWCharString path = folder.Write(L"sub\\é.txt", "12345");
    // This moment is 1,000,000,000 seconds after the start of 1970 in UTC, as the listing confirms
    // below. The 250 milliseconds must survive setting and reading back, but a listing gives whole
    // seconds.
    const SDateTime time(2001, 9, 9, 1, 46, 40, 250, STimeZone::TZ_UTC());
    SFileSys::setLastModifiedTime(path, time);
    EXPECT_TRUE(SFileSys::getLastModifiedTime(path) == time);

    const auto refused = [](const SWCharString& path, const SDateTime& time, Reason reason) {
        return Fails([&] { SFileSys::setLastModifiedTime(path, time); }, Type::SetAttributes, reason,
                     L"setLastModifiedTime");
    };
    // A date that was never set is refused before it can reach the file. A folder is refused even
    // with a good date, and that is reported as well.
    EXPECT_TRUE(refused(path, SDateTime(), Reason::Other));
    EXPECT_TRUE(refused(folder.Path(L"sub"), time, Reason::AccessDenied));
    EXPECT_TRUE(sink.Reported(L"Not implemented for directories"));

    SIArray<DirEntry> entries;
    SFileSys::listing(folder.Path(L"sub"), L"*", entries);
    ASSERT_EQ(entries.GetSize(), 1);
    EXPECT_EQ(entries[0].modifiedTime, 1'000'000'000);
}

TEST_F(FileSystem, ListingAppendsTheMatchesOfItsSubPath) {
    folder.Write(L"sub\\日本.txt", "12345");
    folder.Write(L"sub\\other.dat", "");
    SIArray<DirEntry> entries;
    // Finds only "sub", as a listing does not go down into folders.
    SFileSys::listing(folder.Path(), L"*", entries);
    SFileSys::listing(folder.Path(), L"\\sub\\*.txt", entries);
    // The step before the pattern is a file: the listing adds nothing and does not throw. A step
    // that is missing does throw, as shown below, in the name of isDir.
    SFileSys::listing(folder.Path(), L"sub\\other.dat\\*", entries);

    ASSERT_EQ(entries.GetSize(), 2);
    EXPECT_EQ(Text(entries[0].name), L"sub");
    EXPECT_EQ(entries[0].isDirectory, 1);
    EXPECT_EQ(Text(entries[1].name), L"日本.txt");
    EXPECT_EQ(entries[1].isDirectory, 0);
    EXPECT_EQ(entries[1].size, 5u);
    EXPECT_TRUE(Fails([&] { SFileSys::listing(folder.Path(), L"missing\\*", entries); }, Type::NotFound,
                      Reason::NotFound, L"isDir"));
}

// The system drops a final dot or blank from a name, so that it would read the first two files as "twin.log"
// and the folder as "folder". A search finds each as it stands, and acts on each as it found it.
TEST_F(FileSystem, EntriesWhoseNamesEndInADotOrABlankAreTheOnesActedOn) {
    using Sizes = std::map<std::wstring, std::uint64_t>;
    // Collects names and sizes through listing itself, so that it also proves that names arrive
    // with their final dot or blank.
    const auto sizesIn = [&](const wchar_t* name) {
        Sizes sizes;
        SIArray<DirEntry> entries;
        SFileSys::listing(folder.Path(name), L"*", entries);
        for (const DirEntry& entry : entries)
            sizes[Text(entry.name)] = entry.size;
        return sizes;
    };
    const auto literal = [&](const wchar_t* name) { return L"\\\\?\\" + folder.Path(name); };
    ASSERT_TRUE(CreateDirectoryW(literal(L"from\\").getString(), nullptr) &&
                CreateDirectoryW(literal(L"from\\folder.").getString(), nullptr));
    for (const auto& [name, bytes] :
         {std::pair{L"from\\twin.log", "1"}, {L"from\\twin.log ", "22"}, {L"from\\folder.\\in", "4444"}}) {
        const OwnedHandle file = OwnIfValid(
            CreateFileW(literal(name).getString(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr));
        DWORD written;
        ASSERT_TRUE(file && WriteFile(file.get(), bytes, std::strlen(bytes), &written, nullptr));
    }
    const Sizes all = {{L"twin.log", 1}, {L"twin.log ", 2}, {L"folder.", 0}};
    EXPECT_EQ(sizesIn(L"from\\"), all);
    // 1 + 2 bytes beside the folder and 4 within it. If the blank were trimmed, "twin.log" would
    // be counted twice and the sum would be 6.
    EXPECT_EQ(SFileSys::rsizeEx(folder.Path(L"from")), 7u);

    SFileSys::copyFile(folder.Path(L"from"), folder.Path(L"copy"), false);
    EXPECT_EQ(sizesIn(L"copy\\"), all);
    // Two files, the folder, the file in it, and "copy" itself.
    EXPECT_EQ(SFileSys::countAll(folder.Path(L"copy")), 5);
    std::uint64_t removedBytes = 0;
    // The pattern ends in a blank and fits only the second file. Removing it by a trimmed name
    // would delete "twin.log", of one byte.
    SFileSys::removeContentEx(folder.Path(L"from"), L"* ", removedBytes);
    EXPECT_EQ(removedBytes, 2u);
    EXPECT_EQ(sizesIn(L"from\\"), (Sizes{{L"twin.log", 1}, {L"folder.", 0}}));

    SFileSys::rremove(folder.Path(L"copy"));
    // Empties the folder but leaves it standing, while rremove above takes the folder too.
    SFileSys::rremoveContent(folder.Path(L"from"));
    EXPECT_EQ(folder.List(), Names{L"from"});
    EXPECT_EQ(folder.List(L"from"), Names{});
}

TEST_F(FileSystem, ListingTellsTimesAndSizesBeyond32Bits) {
    constexpr std::int64_t kYear2040 = 2'208'988'800;  // in seconds since 1970
    constexpr std::int64_t kFileTimeOf1970 = 116'444'736'000'000'000;
    // A FILETIME counts steps of 100 nanoseconds from 1601, ten million to a second. The seconds
    // for 2040 lie above 2,147,483,647, the most that a signed 32-bit number holds.
    const std::int64_t ticks = kFileTimeOf1970 + kYear2040 * 10'000'000;
    const FILETIME time{static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)};
    ASSERT_TRUE(SetFileTime(Lock(WriteHuge(folder, L"huge", 5 * kGigabyte)).get(), nullptr, nullptr, &time));

    SIArray<DirEntry> entries;
    SFileSys::listing(folder.Path(), L"huge", entries);
    ASSERT_EQ(entries.GetSize(), 1);
    EXPECT_EQ(entries[0].size, 5 * kGigabyte);
    EXPECT_EQ(entries[0].modifiedTime, kYear2040);
}

TEST_F(FileSystem, WritePermissionFollowsGiveAccess) {
    constexpr int kWriteAccess = 2;
    const SWCharString path = folder.Write(L"f.txt", "");
    for (const bool flag : {true, false}) {
        // Takes the right to write away in each round, so that it can only come from the second
        // giveAccess, which grants it whichever value the flag has.
        SFileSys::giveAccess(path, SFile::READ_ONLY_PERMISSION);
        EXPECT_FALSE(SFileSys::HasOwnerWritePermission(path));
        EXPECT_EQ(SFileSys::accessError(path, kWriteAccess), EACCES);
        SFileSys::giveAccess(path, flag);
        EXPECT_TRUE(SFileSys::HasOwnerWritePermission(path));
    }
    EXPECT_FALSE(SFileSys::HasOwnerExePermission(path));
    // The file is empty, so its name alone makes it count as a program.
    EXPECT_TRUE(SFileSys::HasOwnerExePermission(folder.Write(L"f.exe", "")));

    // For a folder nothing is granted, whatever is asked: the call returns normally and leaves
    // only a report.
    SFileSys::giveAccess(folder.Path(), SFile::FULL_PERMISSION, true);
    EXPECT_FALSE(SFileSys::HasOwnerWritePermission(folder.Path()));
    EXPECT_TRUE(sink.Reported(L"not implemented for directories"));
}

TEST_F(FileSystem, DiskSpaceNeedsADirectory) {
    std::uint64_t freeToCaller, total, totalFree;
    SFileSys::GetDiskSpace(folder.Path(), freeToCaller, total, totalFree);
    EXPECT_GT(freeToCaller, 0u);
    EXPECT_GT(total, totalFree);

    for (const SWCharString& path : {folder.Write(L"f", ""), folder.Path(L"missing")})
        EXPECT_TRUE(Fails([&] { SFileSys::GetDiskSpace(path, freeToCaller, total, totalFree); },
                          Type::DiskStatistics, Reason::InvalidPath, L""));
    // A refused call sets the outputs to zero and does not leave the values of the earlier
    // success.
    EXPECT_EQ(total, 0u);
}

TEST_F(FileSystem, UniqueNameHoldsPrefixProcessAndTimeInLowerCase) {
    constexpr std::int64_t kStartOf1997 = 852'076'800;
    // Taken before and after the call, the two times enclose the one in the name, however long the
    // call lasts.
    const std::int64_t before = std::time(nullptr) - kStartOf1997;
    const SWCharString path =
        SFileSys::getUniqueFilename(folder.Path(L"New"), L"Ab", L"Log", true, SFile::DEFAULT_PERMISSION);
    const std::int64_t after = std::time(nullptr) - kStartOf1997;

    const std::wstring name = folder.List(L"New").at(0);
    EXPECT_EQ(Text(path), Text(folder.Path(L"New\\" + name)));
    EXPECT_TRUE(SFileSys::HasOwnerWritePermission(path));

    // The milliseconds have ten digits until 2031, and then eleven.
    const int digits = after * 1000 < (1LL << 40) ? 10 : 11;
    // The prefix must come out in lower case, as "ab", but the extension keeps its capital. The
    // digits after the time belong to a counter of unknown length, so the time needs a fixed
    // number of digits to be cut out.
    wchar_t pattern[64];
    std::swprintf(pattern, std::size(pattern), L"ab%lx([0-9a-f]{%d})[0-9a-f]+\\.Log", GetCurrentProcessId(),
                  digits);
    std::wsmatch parts;
    ASSERT_TRUE(std::regex_match(name, parts, std::wregex(pattern))) << name;
    // One second of tolerance on either side allows for the rounding down of both clocks.
    const std::int64_t seconds = std::stoll(parts[1], nullptr, 16) / 1000;
    EXPECT_TRUE(before - 1 <= seconds && seconds <= after + 1) << seconds;
}

TEST_F(FileSystem, UniqueNamesAreCreatedOnlyWhenAsked) {
    SFileSys::getUniqueFilename(folder.Path(L"new"), L"f", L"", false, SFile::DEFAULT_PERMISSION);
    SFileSys::getUniqueDirectoryName(folder.Path(), L"d", false, SFile::DEFAULT_PERMISSION);
    // Not even the missing folder "new" is made when only a name is wanted.
    EXPECT_EQ(folder.List(), Names{});

    const SWCharString dir = SFileSys::getUniqueDirectoryName(folder.Path(), L"d", true, SFile::USER_READ);
    // The name of a folder comes back with a separator behind it, so a file name can follow
    // directly.
    EXPECT_EQ(Text(dir), Text(folder.Path(folder.List().at(0) + L'\\')));
    EXPECT_FALSE(SFileSys::HasOwnerWritePermission(
        SFileSys::getUniqueFilename(dir, L"f", L"", true, SFile::USER_READ)));
}

TEST_F(FileSystem, ThreadsNeverDrawTheSameName) {
    {
        // The inner block joins the threads before the folders are counted. A name drawn twice
        // would leave fewer than 4 * 25 = 100.
        std::jthread threads[4];
        for (std::jthread& thread : threads) {
            thread = std::jthread([&] {
                for (int i = 0; i < 25; ++i)
                    SFileSys::getUniqueDirectoryName(folder.Path(), L"", true, SFile::DEFAULT_PERMISSION);
            });
        }
    }
    EXPECT_EQ(folder.List().size(), 100u);
}

// The clock stands one second after the start of 1997, so that the time in a unique name is 3e8.
void WINAPI OneSecondInto1997(SYSTEMTIME* time) {
    *time = {1997, 1, 3, 1, 0, 0, 1, 0};
}

// Somebody else who, once, creates the file that this program is about to create.
bool g_rivalIsQuicker = false;

int RivalCreatesFirst(const wchar_t* name, int flags, int share, ...) {
    va_list rest;
    va_start(rest, share);
    const int permission = va_arg(rest, int);
    va_end(rest);
    // The exchange clears the flag in the same step that tests it, so the rival acts once and the
    // next attempt can succeed. Its file is made with CREATE_NEW just before the real call, which
    // then finds the name in use.
    if (std::exchange(g_rivalIsQuicker, false))
        CloseHandle(CreateFileW(name, GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr));
    return ImportRedirect<RivalCreatesFirst>::real(name, flags, share, permission);
}

std::wstring Hex(unsigned long number) {
    wchar_t text[16];
    std::swprintf(text, std::size(text), L"%lx", number);
    return text;
}

TEST_F(FileSystem, UniqueNameMovesOnFromANameThatIsTaken) {
    const ImportRedirect<OneSecondInto1997> clock("GetSystemTime");
    const ImportRedirect<RivalCreatesFirst> opens("_wsopen");
    // With the clock standing still, names differ only in the counter at their end. 3e8 is 1000
    // milliseconds in hexadecimal.
    const std::wstring stamp = L"n" + Hex(GetCurrentProcessId()) + L"3e8";
    const auto next = [&](bool create) {
        const SWCharString path =
            SFileSys::getUniqueFilename(folder.Path(), L"N", L"", create, SFile::USER_RWX);
        return Text(path).substr(Text(folder.Path()).size());
    };

    // The next name is taken before it is looked at, or between the look and the creation.
    const struct {
        const char* name;
        bool whileCreating, create;
    } cases[] = {
        {"before looking", false, false}, {"before creating", false, true}, {"while creating", true, true}};
    for (const auto& [name, whileCreating, create] : cases) {
        SCOPED_TRACE(name);
        // Draws a number without creating anything, to learn where the counter stands. The next
        // call will use the number after it, so that name can be taken in advance.
        const std::wstring probe = next(false);
        ASSERT_TRUE(probe.starts_with(stamp)) << probe;
        const unsigned long counter = std::stoul(probe.substr(stamp.size()), nullptr, 16);
        const std::wstring taken = stamp + Hex(counter + 1);
        if (whileCreating)
            g_rivalIsQuicker = true;
        else
            folder.Write(taken, "");

        const std::wstring got = next(create);
        // The next number is added to the taken name and does not replace its last one. If the
        // probe ended in 3e85, 3e86 is taken and the result ends in 3e867.
        EXPECT_EQ(got, taken + Hex(counter + 2));
        EXPECT_TRUE(folder.Has(taken));
        EXPECT_EQ(folder.Has(got), create);
        // Shows that the rival had its turn, so the name was lost during the creation and not
        // earlier.
        EXPECT_FALSE(g_rivalIsQuicker);
    }
}

TEST_F(FileSystem, UniqueNameThatCannotBeMadeThrows) {
    const auto create = [](const SWCharString& dir, const wchar_t* prefix) {
        // Captures copies, because the parameters are gone when the returned function runs.
        return [=] { SFileSys::getUniqueFilename(dir, prefix, L"", true, SFile::DEFAULT_PERMISSION); };
    };
    // A file in place of the folder is refused by the helper itself. One step further down, the
    // folder has to be made first, so makeDirectory throws its own exception.
    EXPECT_TRUE(Fails(create(folder.Write(L"f", ""), L""), Type::UniqueName, Reason::InvalidPath,
                      L"getUniqueFilenameHelper"));
    EXPECT_TRUE(Fails(create(folder.Path(L"f\\below"), L""), Type::MakeDirectory, Reason::InvalidPath,
                      L"makeDirectory"));
    EXPECT_TRUE(sink.Reported(L"fail to create directories. Fail to create directory structure"));
    // A question mark cannot stand in a file name, so the creation fails for good and must end in
    // an exception, not in an endless search for a free name.
    EXPECT_THROW(create(folder.Path(), L"?")(), SFileSysException);
    EXPECT_TRUE(sink.Reported(L"Fail to create uniquely-named file. Failed to open"));
}

TEST_F(FileSystem, TempFileIsMadeEmptyInTheTempDirectory) {
    const SWCharString path = SFileSys::getTempFilename(L"tmp");
    EXPECT_EQ(SFileSys::size(path), 0u);
    SFileSys::remove(path);

    wchar_t temp[MAX_PATH];
    // The system's path ends in a separator, so the prefix follows it directly.
    GetTempPathW(MAX_PATH, temp);
    EXPECT_TRUE(path.view().starts_with(temp + std::wstring(L"tmp"))) << Text(path);
}

TEST_F(FileSystem, LongTempDirectoryArrivesWhole) {
    // 3 + 254 = 257 characters are more than the 256 of _MAX_DIR, yet few enough for MAX_PATH. The
    // length is reported, but the path must not be cut.
    const std::wstring longPath = L"C:\\" + std::wstring(254, L'x');
    const ScopedVariable temporary(L"TMP", longPath.c_str());
    EXPECT_EQ(Text(SFileSys::GetTempDirectory()), longPath + L'\\');
    EXPECT_TRUE(sink.Reported(L"bigger than _MAX_DIR"));
}

TEST(FileSystemException, MessageTakesTheNamesThatItsTypeNeeds) {
    // Every type is given the same names and takes what its text needs; NotFound uses none. The
    // "%3" in the name must survive the filling in. A type without a text of its own, such as
    // GetCurrentDir or the number 17, gets the general one.
    const std::pair<Type, std::wstring> cases[] = {
        {Type::NotFound, L"File not found"},
        {Type::Rename, L"Failed to rename a%3 to b. Reason: why"},
        {Type::Copy,
         L"Failed to copy the file a%3 to b in file system operation. Please check access rights. "
         L"Reason given: why"},
        {Type::SetCurrentDir, L"Failed to set current directory to a%3.  Reason: why"},
        {Type::RemoveContent,
         L"Failed to remove the file a%3 in a file system operation. Please check access rights or for a "
         L"sharing violation.  Reason: why"},
        {Type::GetCurrentDir, L"Unknown error in file system operation on file a%3. Reason: why"},
        {Type{17}, L"Unknown error in file system operation on file a%3. Reason: why"},
    };
    for (const auto& [type, message] : cases)
        EXPECT_EQ(Text(SFileSysException(type, Reason::Other, L"a%3", L"why", L"b", L"f").getFullMessage()),
                  message + L",f");
}

TEST(FileSystemException, ErrorNumbersAndSystemErrorsGiveTheirReasons) {
    const std::pair<int, Reason> errorNumbers[] = {
        {ENOMEM, Reason::OutOfMemory}, {ENOENT, Reason::NotFound},
        {EINVAL, Reason::InvalidPath}, {ENAMETOOLONG, Reason::InvalidPath},
        {EPERM, Reason::AccessDenied}, {EACCES, Reason::AccessDenied},
        {ENOSPC, Reason::DiskFull},    {EEXIST, Reason::AlreadyExists},
        {EBADF, Reason::Other},        {0, Reason::Other},
    };
    for (const auto& [errorNumber, reason] : errorNumbers)
        EXPECT_EQ(SFileSys::ErrnoToReason(errorNumber), reason) << errorNumber;

    // The two tables do not agree everywhere: a name that is too long is InvalidPath as an errno
    // but NotFound as a system error. Lack of memory is OutOfMemory as ENOMEM, but
    // ERROR_NOT_ENOUGH_MEMORY gives Other.
    const std::pair<DWORD, Reason> systemErrors[] = {
        {ERROR_NOT_ENOUGH_QUOTA, Reason::OutOfMemory},   {ERROR_FILE_NOT_FOUND, Reason::NotFound},
        {ERROR_PATH_NOT_FOUND, Reason::NotFound},        {ERROR_NO_MORE_FILES, Reason::NotFound},
        {ERROR_INVALID_DRIVE, Reason::NotFound},         {ERROR_BAD_NETPATH, Reason::NotFound},
        {ERROR_BAD_NET_NAME, Reason::NotFound},          {ERROR_BAD_PATHNAME, Reason::NotFound},
        {ERROR_FILENAME_EXCED_RANGE, Reason::NotFound},  {ERROR_ACCESS_DENIED, Reason::AccessDenied},
        {ERROR_SHARING_VIOLATION, Reason::AccessDenied}, {ERROR_DISK_FULL, Reason::DiskFull},
        {ERROR_INVALID_HANDLE, Reason::Other},           {ERROR_NOT_ENOUGH_MEMORY, Reason::Other},
    };
    for (const auto& [code, reason] : systemErrors)
        EXPECT_EQ(SFileSys::Win32ErrorToReason(code), reason) << code;
}

}  // namespace
