#include "morlund/files/ssfilesearch.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "fixtures.h"
#include "support/environment.h"
#include "support/recording_sink.h"

using namespace MorlundS301;

namespace {

Names Matches(SSFileSearch& search, bool withPath) {
    Names matches;
    for (SWCharString match; search.FindNext(match, withPath);)
        matches.push_back(Text(match));
    return matches;
}

TEST(FileSearch, GoesThroughTheDirectoriesInOrderAndOnlyOnce) {
    const ScratchFolder folder;
    const SWCharString first = folder.Write(L"b\\größe.log", "");
    const SWCharString second = folder.Write(L"a\\日本.log", "");
    folder.Write(L"a\\other.txt", "");

    SSFileSearch search;
    search.Init(L"*.log", {folder.Path(L"b"), folder.Path(L"missing"), folder.Path(), folder.Path(L"a\\")},
                false, false, false);
    EXPECT_EQ(Matches(search, true), (Names{Text(first), Text(second)}));

    SWCharString out = L"kept";
    EXPECT_FALSE(search.FindNext(out, true));
    EXPECT_EQ(Text(out), L"kept");
    EXPECT_FALSE(search.IsOpen());
}

TEST(FileSearch, GivesTheDotEntriesOnlyWhenAsked) {
    const ScratchFolder folder;
    folder.Write(L"..x", "");

    SSFileSearch search;
    search.Init(L"*.*", {folder.Path()}, false, false, false);
    EXPECT_EQ(Matches(search, false), Names{L"..x"});

    search.Init(L"*.*", {folder.Path()}, false, false, true);
    Names all = Matches(search, false);
    std::ranges::sort(all);
    EXPECT_EQ(all, (Names{L".", L"..", L"..x"}));
}

TEST(FileSearch, SystemFoldersAndThenPathFollowTheList) {
    const ScratchFolder folder;
    const SWCharString listed = folder.Write(L"listed\\kernel32.dll", "");
    const SWCharString onPath = folder.Write(L"on path\\kernel32.dll", "");
    folder.Write(L"kernel32.dll", "");
    wchar_t system[MAX_PATH];
    GetSystemDirectoryW(system, MAX_PATH);

    // Of the two empty pieces only the inner one counts, and means the current directory.
    const WorkingIn here(folder.Path());
    const ScopedVariable path(L"PATH", folder.Path(L"on path") + L";;listed;");
    SSFileSearch search;
    search.Init(L"kernel32.dll", {folder.Path(L"listed")}, true, true, false);
    EXPECT_EQ(Matches(search, true), (Names{Text(listed), std::wstring(system) + L"\\kernel32.dll",
                                            Text(onPath), L"kernel32.dll", L"listed\\kernel32.dll"}));
}

TEST(FileSearch, MatchesByLongNamesAlone) {
    ASSERT_TRUE(MakesShortNames());
    const ScratchFolder folder;
    const Names all = {L"LongFileName.txt", L"a.logs", L"ab.htm", L"notes", L"page.html", L"report.docx"};
    for (const std::wstring& name : all)
        folder.Write(name, "");

    const std::pair<const wchar_t*, Names> cases[] = {
        {L"*.htm", {L"ab.htm"}},
        {L"*.doc", {}},
        {L"*.log", {}},
        {L"*~*", {}},
        {L"?B.HTM", {L"ab.htm"}},
        {L"longfilename.*", {L"LongFileName.txt"}},
        {L"report.docx.", {L"report.docx"}},
        {L"*.", {L"notes"}},
        {L"*.*", all},
    };
    for (const auto& [pattern, names] : cases) {
        SSFileSearch search;
        search.Init(pattern, {folder.Path()}, false, false, false);
        Names found = Matches(search, false);
        std::ranges::sort(found);
        EXPECT_EQ(found, names) << pattern;
    }
}

TEST(FileSearch, PathIsThatOfTheFolderWhereTheMatchWasFound) {
    const ScratchFolder folder;
    folder.Write(L"a.log", "");
    folder.Write(L"old\\b.log", "");
    folder.Write(L"sub\\a.log", "");
    const std::pair<const wchar_t*, Names> cases[] = {
        {L"..\\old\\*.log", {Text(folder.Path(L"sub\\..\\old\\b.log"))}},
        {L"../*.log", {Text(folder.Path(L"sub\\..\\a.log"))}},
        {L"..", {}},
        {L".", {}},
        {L"..\\sub\\.", {}},
    };
    for (const auto& [pattern, paths] : cases) {
        SSFileSearch search;
        search.Init(pattern, {folder.Path(L"sub")}, false, false, false);
        EXPECT_EQ(Matches(search, true), paths) << pattern;
    }
}

TEST(FileSearch, FindFirstStartsAnewInItsOwnDirectory) {
    const ScratchFolder folder;
    folder.Write(L"a\\one", "");
    folder.Write(L"b\\two", "");
    folder.Write(L"b\\three", "");
    SSFileSearch search;
    search.Init(L"*", {}, false, false, false);
    RecordingSink sink;

    SWCharString name;
    EXPECT_TRUE(search.FindFirst(folder.Path(L"a"), name));
    EXPECT_EQ(Text(name), L"one");
    EXPECT_TRUE(search.FindFirst(folder.Path(L"b"), name));
    EXPECT_TRUE(sink.Reported(L"Search stream is already open"));
    EXPECT_EQ(Matches(search, true), Names{Text(folder.Path(name == L"two" ? L"b\\three" : L"b\\two"))});

    EXPECT_FALSE(search.FindFirst(folder.MakeFolder(L"empty"), name));
    EXPECT_TRUE(name.isEmpty());
    EXPECT_FALSE(search.IsOpen());
}

}  // namespace
