/*
 * Checks removing, measuring, counting and copying on one small tree, made anew on disk for each
 * test, and looks at what is left afterwards as well as at the error. Most tests add what makes
 * the work hard: a lock on a file or folder, a link out of the tree or back into it, or another
 * spelling of the same path. Failures are checked for type, reason and the name of the function
 * that is reported. Locks, links and the working folder are held by local objects, so their scope
 * decides which calls meet them.
 */
#include "fixtures.h"
#include "morlund/files/sfilesys.h"
#include "morlund/files/ssfilesearch.h"
#include "support/environment.h"

using namespace MorlundS301;

namespace {

using Type = SFileSysException::Type;
using Reason = SFileSysException::Reason;

// Three files of 1, 2 and 4 bytes, in four folders with the top.
class Tree : public testing::Test {
protected:
    // Only the empty folder is made by itself. The others come into being with the files written
    // into them.
    Tree() {
        folder.Write(L"tree\\one", "1");
        folder.Write(L"tree\\größe\\two.txt", "22");
        folder.Write(L"tree\\größe\\日本\\.four", "4444");
        folder.MakeFolder(L"tree\\empty");
    }

    // Copies without overwriting. Tests that need overwriting, or expect an error other than
    // Type::Copy from copyFile, call Fails themselves.
    testing::AssertionResult CopyFails(const SWCharString& destination, Reason reason) const {
        return Fails([&] { SFileSys::copyFile(tree, destination, false); }, Type::Copy, reason, L"copyFile");
    }

    // Must stay the first member: the two paths below are built from it, and members are
    // initialised in the order of their declaration.
    const ScratchFolder folder;
    const SWCharString tree = folder.Path(L"tree");
    // Only a path. Nothing exists there until a test makes it.
    const SWCharString copy = folder.Path(L"copy");
};

TEST_F(Tree, IsMeasuredAndCounted) {
    // The count of all entries includes the starting point: the tree is 1 top, 3 folders and 3
    // files, which makes 7. A file alone counts as one file and one entry, and a separator at the
    // end changes nothing.
    const struct {
        const wchar_t* name;
        unsigned size;
        int files, all;
    } cases[] = {
        {L"tree", 7, 3, 7}, {L"tree\\größe\\", 6, 2, 4}, {L"tree\\empty", 0, 0, 1}, {L"tree\\one", 1, 1, 1}};
    for (const auto& [name, size, files, all] : cases) {
        SCOPED_TRACE(testing::PrintToString(name));
        EXPECT_EQ(SFileSys::rsize(folder.Path(name)), size);
        EXPECT_EQ(SFileSys::rsizeEx(folder.Path(name)), size);
        EXPECT_EQ(SFileSys::countFiles(folder.Path(name)), files);
        EXPECT_EQ(SFileSys::countAll(folder.Path(name)), all);
    }
}

TEST_F(Tree, SizeBeyond32BitsNeedsTheExForm) {
    // With the 7 bytes already there the sum is exactly UINT32_MAX, the largest that rsize can
    // return. The one byte of "straw" then takes it to 4 GiB.
    WriteHuge(folder, L"tree\\größe\\huge", UINT32_MAX - 7);
    EXPECT_EQ(SFileSys::rsize(tree), UINT32_MAX);
    folder.Write(L"tree\\straw", "1");
    EXPECT_TRUE(Fails([&] { SFileSys::rsize(tree); }, Type::Size, Reason::TooLarge, L"rsize"));
    EXPECT_EQ(SFileSys::rsizeEx(tree), 4 * kGigabyte);

    // A file alone is measured in the same way.
    const SWCharString file = WriteHuge(folder, L"huge", 4 * kGigabyte);
    EXPECT_TRUE(Fails([&] { SFileSys::rsize(file); }, Type::Size, Reason::TooLarge, L"rsize"));
    EXPECT_EQ(SFileSys::rsizeEx(file), 4 * kGigabyte);
}

TEST_F(Tree, IsRemovedWithOrWithoutItsTop) {
    // Removing the content of a file is refused, whereas rremove takes a file as well as a folder.
    EXPECT_TRUE(Fails([&] { SFileSys::rremoveContent(folder.Path(L"tree\\one")); }, Type::RemoveContent,
                      Reason::InvalidPath, L"rremoveContent"));
    SFileSys::rremove(folder.Path(L"tree\\one"));
    SFileSys::rremove(folder.Path(L"tree\\größe\\"));
    EXPECT_EQ(folder.List(L"tree"), Names{L"empty"});
    // Empties the scratch folder but keeps it, so it can still be listed.
    SFileSys::rremoveContent(folder.Path());
    EXPECT_EQ(folder.List(), Names{});
}

TEST_F(Tree, RemovalGoesOnPastALockedFile) {
    const OwnedHandle lock = Lock(folder.Write(L"tree\\a locked file", ""));
    EXPECT_TRUE(Fails([&] { SFileSys::rremoveContent(tree); }, Type::RemoveContent, Reason::AccessDenied,
                      L"rremoveContent"));
    // The locked file is the only one left: the error is reported after the rest has been removed,
    // not in place of it.
    EXPECT_EQ(folder.List(L"tree"), Names{L"a locked file"});
    // The failure is reported under the name "remove", not "rremove", and with another reason than
    // that of rremoveContent above.
    EXPECT_TRUE(Fails([&] { SFileSys::rremove(tree); }, Type::Remove, Reason::Other, L"remove"));
}

TEST_F(Tree, RemovingContentThatCannotBeListedFails) {
    const OwnedHandle lock = Lock(tree);
    EXPECT_TRUE(Fails([&] { SFileSys::rremoveContent(tree); }, Type::RemoveContent, Reason::AccessDenied,
                      L"rremoveContent"));
}

TEST_F(Tree, RemovingMatchesOrListingAFolderThatCannotBeListedFails) {
    const OwnedHandle lock = Lock(tree);
    // Starts with a value other than 0, to show that the function sets the sum even when it fails.
    std::uint32_t removedBytes = 12345;
    EXPECT_TRUE(Fails([&] { SFileSys::removeContent(tree, L"*", removedBytes); }, Type::RemoveContent,
                      Reason::AccessDenied, L"removeContent"));
    EXPECT_EQ(removedBytes, 0u);
    std::uint64_t removedBytesEx = 12345;
    EXPECT_TRUE(Fails([&] { SFileSys::removeContentEx(tree, L"*", removedBytesEx); }, Type::RemoveContent,
                      Reason::AccessDenied, L"removeContentEx"));
    SIArray<DirEntry> entries;
    EXPECT_TRUE(Fails([&] { SFileSys::listing(tree, L"*", entries); }, Type::GetAttributes,
                      Reason::AccessDenied, L"listing"));
    EXPECT_EQ(entries.GetSize(), 0);
}

TEST_F(Tree, RemovalNeverEntersALink) {
    folder.Write(L"outside\\precious", "kept");
    const Link link(folder.Path(L"tree\\link"), folder.Path(L"outside"));

    // Windows would remove the link. Wine cannot, so here the removal fails.
    for (const auto* name : {L"tree\\link", L"tree\\link\\", L"tree\\link/", L"tree"}) {
        EXPECT_THROW(SFileSys::rremove(folder.Path(name)), SFileSysException);
        // Stops at the first loss, as later names would find the target damaged already.
        ASSERT_EQ(folder.List(L"outside"), Names{L"precious"}) << name;
    }
    EXPECT_EQ(folder.List(L"tree"), Names{L"link"});
}

TEST_F(Tree, RemovalNeverTakesTheTargetOfALink) {
    const Link toFile(folder.Path(L"tree\\file"), folder.Write(L"outside\\file", "kept"));
    const Link toEmpty(folder.Path(L"tree\\hollow"), folder.MakeFolder(L"outside\\hollow"));
    const Link toSibling(folder.Path(L"outside\\alias"), folder.Path(L"outside\\file"));
    // Link and target differ only in case, so comparing their paths without regard to case would
    // not show that this is a link.
    const Link inAnotherCase(folder.Path(L"outside\\File"), folder.Path(L"outside\\file"));

    for (const auto* name :
         {L"tree\\file", L"tree\\hollow", L"tree\\hollow/", L"outside\\alias", L"outside\\File"})
        EXPECT_TRUE(
            Fails([&] { SFileSys::remove(folder.Path(name)); }, Type::Remove, Reason::Other, L"remove"))
            << name;
    EXPECT_THROW(SFileSys::rremove(tree), SFileSysException);
    // The ordinary files and folders of the tree are gone, and just the two links remain.
    EXPECT_EQ(folder.List(L"tree"), (Names{L"file", L"hollow"}));
    EXPECT_EQ(folder.List(L"outside"), (Names{L"File", L"alias", L"file", L"hollow"}));
}

TEST_F(Tree, WhatCannotBeExaminedIsKeptAsALinkWouldBe) {
    const Link toFile(folder.Path(L"tree\\file"), folder.Write(L"outside\\file", "kept"));
    const Link toEmpty(folder.Path(L"tree\\hollow"), folder.MakeFolder(L"outside\\hollow"));
    {
        const OwnedHandle lock = Lock(tree);  // nobody can list the folder, but Wine could still remove
        for (const auto* name : {L"tree\\file", L"tree\\hollow", L"tree\\hollow\\"}) {
            EXPECT_TRUE(
                Fails([&] { SFileSys::remove(folder.Path(name)); }, Type::Remove, Reason::Other, L"remove"))
                << name;
            EXPECT_TRUE(
                Fails([&] { SFileSys::rremove(folder.Path(name)); }, Type::Remove, Reason::Other, L"remove"))
                << name;
        }
        // A name that does not exist is no error, even when its folder cannot be listed. An
        // exception here would fail the test.
        SFileSys::remove(folder.Path(L"tree\\missing"));
        SFileSys::rremove(folder.Path(L"tree\\missing"));
    }
    // Read after the block, when the lock has been released.
    EXPECT_EQ(folder.Read(L"outside\\file"), "kept");
    EXPECT_TRUE(folder.Has(L"outside\\hollow"));
    EXPECT_TRUE(folder.Has(L"tree\\file"));
}

TEST_F(Tree, ContentOfALinkedFolderGoesAndTheLinkStays) {
    folder.Write(L"outside\\a.txt", "1");
    folder.Write(L"outside\\b.log", "22");
    folder.Write(L"outside\\sub\\c.txt", "333");
    const Link link(folder.Path(L"tree\\link"), folder.Path(L"outside"));

    std::uint32_t removedBytes = 0;
    // The path ends in a separator and leads into the linked folder. Only a.txt fits, so the sum
    // is its 1 byte.
    SFileSys::removeContent(folder.Path(L"tree\\link\\"), L"*.txt", removedBytes);
    EXPECT_EQ(removedBytes, 1u);
    EXPECT_EQ(folder.List(L"outside"), (Names{L"b.log", L"sub"}));

    // Goes through the link on purpose: the content of "outside" is removed with its subfolder,
    // but the link itself is not.
    SFileSys::rremoveContent(folder.Path(L"tree\\link"));
    EXPECT_EQ(folder.List(L"outside"), Names{});
    EXPECT_TRUE(folder.Has(L"tree\\link"));
}

TEST_F(Tree, WhatIsNoLinkIsRemovedUnderEveryName) {
    // Here the link is a folder on the way to the entry. The entry itself is no link, so it may be
    // removed.
    const Link alias(folder.Path(L"alias"), tree);
    wchar_t shortPath[MAX_PATH];
    GetShortPathNameW(folder.Write(L"tree\\a long name", "").getString(), shortPath, MAX_PATH);

    SFileSys::remove(shortPath);
    // The names below differ from those on disk in case, in the prefix, in the kind of slash or by
    // way of the alias, and each has to be taken for the ordinary entry that it is.
    SFileSys::remove(folder.Path(L"alias\\ONE"));
    SFileSys::remove(L"\\\\?\\" + folder.Path(L"tree\\empty"));
    SFileSys::rremove(folder.Path(L"alias/GRÖßE/"));
    EXPECT_EQ(folder.List(L"tree"), Names{});
}

TEST_F(Tree, MeasuringAndCopyingFollowLinksButCutCycles) {
    folder.Write(L"outside\\eight", "88888888");
    const Link out(folder.Path(L"tree\\out"), folder.Path(L"outside"));
    const Link outAgain(folder.Path(L"tree\\größe\\out"), folder.Path(L"outside"));
    // Closes a cycle: the tree leads to "outside", and "outside" leads back to the tree.
    const Link back(folder.Path(L"outside\\back"), tree);

    // The folder "outside" is reached by two links and counted both times, as this is no cycle: 7
    // + 2 * 8 = 23 bytes.
    EXPECT_EQ(SFileSys::rsize(tree), 7u + 2 * 8);
    EXPECT_EQ(SFileSys::countFiles(tree), 3 + 2);
    // Each way out adds three entries: the link, the file and "back". The last is counted but not
    // entered, which gives 13.
    EXPECT_EQ(SFileSys::countAll(tree), 7 + 2 * 3);

    SFileSys::copyFile(tree, copy, false);
    EXPECT_EQ(folder.Read(L"copy\\größe\\out\\eight"), "88888888");
    // The link that would close the cycle becomes an empty folder in the copy.
    EXPECT_EQ(folder.List(L"copy\\out\\back"), Names{});
    EXPECT_EQ(SFileSys::countAll(copy), 7 + 2 * 3);
}

TEST_F(Tree, IsCopiedWhole) {
    // "tree2" begins with the name of the source but is not inside it, so this copy must not be
    // refused.
    SFileSys::copyFile(tree, folder.Path(L"tree2\\new\\copy"), false);
    EXPECT_EQ(folder.List(L"tree2\\new\\copy"), (Names{L"empty", L"größe", L"one"}));
    EXPECT_EQ(folder.Read(L"tree2\\new\\copy\\größe\\日本\\.four"), "4444");

    // Into a folder above it, which is not into itself.
    SFileSys::copyFile(tree, folder.Path(), false);
    EXPECT_EQ(folder.Read(L"größe\\two.txt"), "22");
}

TEST_F(Tree, CopyOverwritesOnlyWhenAskedAndGoesOnEitherWay) {
    folder.Write(L"copy\\größe\\two.txt", "old");
    // The existing file makes the copy fail, but the other entries are still copied, which brings
    // the count to 7.
    EXPECT_TRUE(CopyFails(copy, Reason::Other));
    EXPECT_EQ(folder.Read(L"copy\\größe\\two.txt"), "old");
    EXPECT_EQ(SFileSys::countAll(copy), 7);

    SFileSys::copyFile(tree, copy, true);
    EXPECT_EQ(folder.Read(L"copy\\größe\\two.txt"), "22");
}

TEST_F(Tree, CopyFailsWhenAFolderCannotBeListed) {
    const OwnedHandle lock = Lock(folder.Path(L"tree\\größe"));
    EXPECT_TRUE(CopyFails(copy, Reason::AccessDenied));
    // What lies outside the locked folder is copied despite the error.
    EXPECT_EQ(folder.Read(L"copy\\one"), "1");
}

TEST_F(Tree, MeasuringAndCountingFailWhenAFolderCannotBeListed) {
    // One locked subfolder is enough: a sum or count of the remaining entries must not be passed
    // off as the result.
    const OwnedHandle lock = Lock(folder.Path(L"tree\\größe"));
    const struct {
        std::function<void()> measure;
        Type type;
        const wchar_t* function;
    } cases[] = {{[&] { SFileSys::rsize(tree); }, Type::Size, L"rsize"},
                 {[&] { SFileSys::rsizeEx(tree); }, Type::Size, L"rsizeEx"},
                 {[&] { SFileSys::countFiles(tree); }, Type::GetAttributes, L"countFiles"},
                 {[&] { SFileSys::countAll(tree); }, Type::GetAttributes, L"countAll"}};
    for (const auto& [measure, type, function] : cases)
        EXPECT_TRUE(Fails(measure, type, Reason::AccessDenied, function)) << function;
}

TEST_F(Tree, CopyIntoItselfIsRefusedUnderEveryName) {
    const Link alias(folder.Path(L"alias"), tree);
    // Makes the tree the working folder, so that the relative path "copy" below lies inside it.
    const WorkingIn here(tree);
    for (const SWCharString& destination :
         {tree, folder.Path(L"TREE/größe/new/copy"), folder.Path(L"alias\\copy"), SWCharString(L"copy")})
        EXPECT_TRUE(CopyFails(destination, Reason::InvalidPath)) << Text(destination);
    // Still the 7 entries of the start, so no folder was made before the refusal.
    EXPECT_EQ(SFileSys::countAll(tree), 7);
}

TEST_F(Tree, CopyDoesNotFollowALinkIntoTheCopy) {
    // The link inside the source leads to the destination. Following it would copy the copy into
    // itself.
    const Link link(folder.Path(L"tree\\link"), folder.MakeFolder(L"copy"));
    EXPECT_TRUE(CopyFails(copy, Reason::InvalidPath));
    // The 7 entries of the tree itself have arrived, and nothing stands in the copy for the link.
    EXPECT_EQ(SFileSys::countAll(copy), 7);
}

TEST_F(Tree, CopyWritesNothingThroughALinkInTheDestination) {
    folder.MakeFolder(L"copy");
    const Link toFile(folder.Path(L"copy\\one"), folder.Write(L"outside\\one", "kept"));
    const Link toFolder(folder.Path(L"copy\\größe"), folder.MakeFolder(L"outside\\größe"));
    // Overwriting is allowed here and still does not reach the targets of the links.
    EXPECT_TRUE(Fails([&] { SFileSys::copyFile(tree, copy, true); }, Type::Copy, Reason::Other, L"copyFile"));
    EXPECT_EQ(folder.Read(L"outside\\one"), "kept");
    EXPECT_EQ(folder.List(L"outside\\größe"), Names{});
    // The entries that meet no link are copied all the same.
    EXPECT_EQ(SFileSys::countAll(folder.Path(L"copy\\empty")), 1);
}

TEST_F(Tree, SingleFileIsCopiedIntoNewFolders) {
    const SWCharString destination = folder.Path(L"new\\folder\\ü");
    SFileSys::copyFile(folder.Path(L"tree\\one"), destination, false);

    const SWCharString two = folder.Path(L"tree\\größe\\two.txt");
    EXPECT_TRUE(
        Fails([&] { SFileSys::copyFile(two, destination, false); }, Type::Copy, Reason::Other, L"copyFile"));
    // The refused copy has left the first content in place.
    EXPECT_EQ(folder.Read(L"new\\folder\\ü"), "1");
    SFileSys::copyFile(two, destination, true);
    EXPECT_EQ(folder.Read(L"new\\folder\\ü"), "22");
}

TEST_F(Tree, CopyFailsWhereAFileStandsInTheWayOfAFolder) {
    folder.Write(L"copy\\empty", "in the way");
    folder.Write(L"copy\\größe", "in the way too");
    // Overwriting replaces files by files. It does not put a folder where a file stands, and the
    // rest of the tree is copied nonetheless.
    EXPECT_TRUE(
        Fails([&] { SFileSys::copyFile(tree, copy, true); }, Type::Copy, Reason::InvalidPath, L"copyFile"));
    EXPECT_EQ(folder.Read(L"copy\\one"), "1");
    EXPECT_EQ(folder.Read(L"copy\\empty"), "in the way");
    EXPECT_EQ(folder.Read(L"copy\\größe"), "in the way too");

    // Where the copy itself or the folder of a single file should go.
    EXPECT_TRUE(Fails([&] { SFileSys::copyFile(tree, folder.Path(L"copy\\one"), true); }, Type::MakeDirectory,
                      Reason::InvalidPath, L"makeDirectory"));
    // Here the folder for the file cannot be made, so the error comes from makeDirectory and not
    // from copyFile.
    EXPECT_TRUE(
        Fails([&] { SFileSys::copyFile(folder.Path(L"tree\\one"), folder.Path(L"copy\\one\\x"), true); },
              Type::MakeDirectory, Reason::InvalidPath, L"makeDirectory"));
    EXPECT_EQ(folder.Read(L"copy\\one"), "1");
}

}  // namespace
