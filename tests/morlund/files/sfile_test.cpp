/*
 * Checks SFile against real files in a scratch folder that each test makes for itself. The tests
 * write bytes or text, move the position and read back, comparing both with the bytes that
 * ScratchFolder sees from outside. Failures are checked by type, reason and errno together, since
 * callers can tell them apart only by these. Sparse files of 5 GB show where the calls that take
 * or return a long must refuse, while their 64-bit counterparts go on. An SFile that is a
 * temporary closes at the end of its statement, and several tests need this before they look at
 * the file again.
 */
#include "morlund/files/sfile.h"

#include <cerrno>
#include <climits>

#include "fixtures.h"
#include "support/recording_sink.h"

using namespace MorlundS301;

namespace {

using Type = SFileException::Type;
using Reason = SFileException::Reason;

SFile Open(const SWCharString& path, int flags = SFile::READ_ONLY, int share = SFile::DENY_NONE) {
    return SFile(path, flags, SFile::FULL_PERMISSION, share);
}

// Unlike its namesake in fixtures.h, it compares the errno and not the name of the function. An
// exception of another type passes through and fails the test.
testing::AssertionResult Fails(const std::function<void()>& action, Type type, Reason reason,
                               int errorNumber) {
    try {
        action();
        return testing::AssertionFailure() << "nothing was thrown";
    } catch (const SFileException& error) {
        return testing::AssertionResult(error.getType() == type && error.getReasonCode() == reason &&
                                        error.getErrorNumber() == errorNumber)
               << "type " << int(error.getType()) << ", reason " << int(error.getReasonCode()) << ", errno "
               << error.getErrorNumber();
    }
}

TEST(File, TextIsStoredAsUtf8WithItsLineEndsUntouched) {
    const ScratchFolder folder;
    SFile file = Open(folder.Path(L"日本語 ß.txt"), SFile::CREATE | SFile::READ_WRITE);
    // é takes two bytes in UTF-8, 😀 four, and the four others one each, which makes ten. In text
    // mode the line feed would grow to two bytes and \x1A would end the reading.
    EXPECT_EQ(file.write(L"é\n😀\r\n\x1A"), 10u);
    EXPECT_EQ(file.write(L""), 0u);
    file.flush();
    EXPECT_EQ(folder.Read(L"日本語 ß.txt"), "é\n😀\r\n\x1A");

    file.seek(SFile::SEEK_BEGIN, 2);
    EXPECT_EQ(Text(file.readAll()), L"\n😀\r\n\x1A");
    EXPECT_TRUE(file.eof());
    EXPECT_EQ(Text(file.readAll()), L"");

    // Five bytes past the end is a position that is allowed; it counts as the end and yields empty
    // text.
    file.seek(SFile::SEEK_END, 5);
    EXPECT_TRUE(file.eof());
    EXPECT_EQ(Text(file.readAll()), L"");
}

TEST(File, FlagsAppendTruncateAndDelete) {
    const ScratchFolder folder;
    const SWCharString path = folder.Write(L"f", "abc");
    Open(path, SFile::WRITE_ONLY | SFile::APPEND).write("de", 2);
    EXPECT_EQ(folder.Read(L"f"), "abcde");
    Open(path, SFile::WRITE_ONLY | SFile::TRUNCATE).write("x", 1);
    EXPECT_EQ(folder.Read(L"f"), "x");
    // The object ends with the statement, and closing the file deletes it.
    Open(path, SFile::READ_WRITE | SFile::TEMPORARY);
    EXPECT_FALSE(folder.Has(L"f"));
}

TEST(File, ReadLineStopsRightAfterEachLineFeed) {
    using namespace std::string_literals;
    const ScratchFolder folder;
    // The suffix s keeps the zero byte in the string. The third line takes five bytes, from 4 to
    // 9, but reads as "bc", because the carriage return and the zero are dropped.
    SFile file = Open(folder.Write(L"f", "a\r\n\nb\r\0c\nlast"s));
    const std::pair<std::wstring, long> expected[] = {
        {L"a", 3}, {L"", 4}, {L"bc", 9}, {L"last", 13}, {L"", 13}};
    for (const auto& [line, position] : expected) {
        EXPECT_EQ(Text(file.readLine()), line);
        EXPECT_EQ(file.tell(), position);
    }
}

// With each line one longer than the last, the three bytes of € fall at ever new offsets, so a
// reader that works in blocks meets it split at a block's edge.
TEST(File, LinesOfEveryLengthArriveWhole) {
    std::string bytes;
    for (int length = 0; length < 1100; ++length)
        bytes += std::string(length, 'x') + "€\n";
    const ScratchFolder folder;
    SFile file = Open(folder.Write(L"f", bytes));
    for (int length = 0; length < 1100; ++length)
        ASSERT_EQ(Text(file.readLine()), std::wstring(length, L'x') + L"€");
    EXPECT_TRUE(file.eof());
}

TEST(File, MeasuringKeepsThePosition) {
    const ScratchFolder folder;
    SFile file = Open(folder.Write(L"f", "12345"));
    EXPECT_EQ(file.seek(SEEK_END, -3), 2);
    EXPECT_EQ(file.size(), 5);
    EXPECT_EQ(file.size64(), 5);
    EXPECT_FALSE(file.eof());

    char bytes[8];
    EXPECT_EQ(std::string(bytes, file.read(bytes, sizeof bytes)), "345");
    EXPECT_EQ(file.read(bytes, sizeof bytes), 0u);
}

TEST(File, HugeFileIsReadByLineButNotWhole) {
    const ScratchFolder folder;
    SFile file = Open(WriteHuge(folder, L"f", 5 * kGigabyte), SFile::READ_WRITE);
    EXPECT_EQ(file.size64(), 5 * kGigabyte);
    // The refusal comes with errno 0, as no call of the run-time failed.
    EXPECT_TRUE(Fails([&] { file.readAll(); }, Type::Read, Reason::OutOfMemory, 0));

    // The second round starts at 4 GB, which 32 bits cannot hold, so a position cut to them would
    // end up at 0.
    for (const std::int64_t position : {0 * kGigabyte, 4 * kGigabyte}) {
        file.seek64(SFile::SEEK_BEGIN, position);
        file.write(L"line\n");
        file.seek64(SFile::SEEK_CURRENT, -5);
        EXPECT_EQ(Text(file.readLine()), L"line");
        EXPECT_EQ(file.seek64(SFile::SEEK_CURRENT, 0), position + 5);
    }
}

TEST(File, PositionsBeyondALongAreRefusedRatherThanCut) {
    const ScratchFolder folder;
    SFile file = Open(WriteHuge(folder, L"f", 5 * kGigabyte));
    // A long has 32 bits here and ends one short of 2 GB. The refused calls must also put the
    // position back, which the seek64 by 0 shows.
    EXPECT_TRUE(Fails([&] { file.size(); }, Type::Seek, Reason::Other, EINVAL));
    EXPECT_TRUE(Fails([&] { file.seek(SFile::SEEK_END, 0); }, Type::Seek, Reason::Other, EINVAL));
    EXPECT_EQ(file.seek64(SFile::SEEK_CURRENT, 0), 0);

    const long gigabyte = kGigabyte;
    file.seek64(SFile::SEEK_BEGIN, 3 * kGigabyte);
    EXPECT_TRUE(Fails([&] { file.tell(); }, Type::Seek, Reason::Other, EINVAL));
    // From 3 GB, one back is 2 GB, just one more than LONG_MAX. The target counts, not the
    // distance, which would fit.
    EXPECT_TRUE(Fails([&] { file.seek(SFile::SEEK_CURRENT, -gigabyte); }, Type::Seek, Reason::Other, EINVAL));
    EXPECT_EQ(file.seek64(SFile::SEEK_CURRENT, 0), 3 * kGigabyte);
    EXPECT_EQ(file.seek(SFile::SEEK_BEGIN, gigabyte), gigabyte);
    EXPECT_TRUE(Fails([&] { file.seek(SFile::SEEK_CURRENT, LONG_MAX); }, Type::Seek, Reason::Other, EINVAL));
    EXPECT_EQ(file.tell(), gigabyte);
}

TEST(File, FailedOpenTellsWhy) {
    const ScratchFolder folder;
    const SWCharString path = folder.Write(L"f", "");
    EXPECT_TRUE(Fails([&] { Open(folder.Path(L"missing")); }, Type::Open, Reason::NotFound, ENOENT));
    EXPECT_TRUE(Fails([&] { Open(path, -1); }, Type::Open, Reason::Other, 0));
    EXPECT_TRUE(Fails([&] { Open(path, SFile::CREATE | SFile::EXCLUSIVE | SFile::WRITE_ONLY); }, Type::Open,
                      Reason::Other, EEXIST));

    // The reader must stay open during the next two calls, because its sharing mode is what
    // refuses the writer.
    const SFile reader = Open(path, SFile::READ_ONLY, SFile::DENY_WRITE);
    EXPECT_NO_THROW(Open(path));
    EXPECT_TRUE(Fails([&] { Open(path, SFile::WRITE_ONLY); }, Type::Open, Reason::AccessDenied, EACCES));
}

TEST(File, WhatTheAccessForbidsThrows) {
    const ScratchFolder folder;
    const SWCharString path = folder.Write(L"f", "text");
    EXPECT_TRUE(Fails([&] { Open(path).write(L"x"); }, Type::Write, Reason::Other, EBADF));
    EXPECT_TRUE(Fails([&] { Open(path, SFile::WRITE_ONLY).readAll(); }, Type::Read, Reason::Other, EBADF));
    EXPECT_TRUE(Fails([&] { Open(path, SFile::WRITE_ONLY).readLine(); }, Type::Read, Reason::Other, EBADF));
    EXPECT_TRUE(Fails([&] { Open(path).seek(SFile::SEEK_BEGIN, -1); }, Type::Seek, Reason::Other, EINVAL));
    EXPECT_NO_THROW(Open(path).flush());
}

TEST(File, ClosedFileNeverTouchesTheNextOwnerOfItsDescriptor) {
    const ScratchFolder folder;
    SFile closed = Open(folder.Write(L"a", ""), SFile::READ_WRITE);
    // Frees the descriptor, so that the next open can be given the same number. A closed object
    // that kept it would then act on the other file.
    closed.close();
    SFile next = Open(folder.Write(L"b", "next"), SFile::READ_WRITE);

    RecordingSink sink;
    char byte = 0;
    // Flushing reports EBADF, while the calls below find the object closed themselves and report
    // NotOpen with errno 0. For readLine the type is Seek and not Read.
    EXPECT_TRUE(Fails([&] { closed.flush(); }, Type::Flush, Reason::Other, EBADF));
    EXPECT_TRUE(Fails([&] { closed.read(&byte, 1); }, Type::Read, Reason::NotOpen, 0));
    EXPECT_TRUE(Fails([&] { closed.write(&byte, 1); }, Type::Write, Reason::NotOpen, 0));
    EXPECT_TRUE(Fails([&] { closed.size(); }, Type::Seek, Reason::NotOpen, 0));
    EXPECT_TRUE(Fails([&] { closed.readLine(); }, Type::Seek, Reason::NotOpen, 0));
    EXPECT_TRUE(sink.Reported(L"m_fd != -1"));
    closed.close();
    EXPECT_EQ(Text(next.readAll()), L"next");

    EXPECT_TRUE(Fails([] { SFile().flush(); }, Type::Flush, Reason::Other, EBADF));
}

TEST(File, SecondOpenLetsGoOfTheFirstFile) {
    const ScratchFolder folder;
    const SWCharString first = folder.Write(L"a", "first");
    // Nobody else can open the first file while this object holds it, so opening it again below
    // proves that the second open closed it.
    SFile file = Open(first, SFile::READ_ONLY, SFile::DENY_READ_WRITE);
    file.open(folder.Write(L"b", "second"), SFile::READ_ONLY, 0, SFile::DENY_NONE);
    EXPECT_EQ(Text(file.readAll()), L"second");
    EXPECT_NO_THROW(Open(first));

    // A failed open still closes the file held before, so the object ends up with none.
    EXPECT_THROW(file.open(folder.Path(L"missing"), SFile::READ_ONLY, 0, SFile::DENY_NONE), SFileException);
    EXPECT_FALSE(file.isOpen());
}

TEST(FileException, MessageNamesTheFileAndTheReason) {
    // The "%2" in the name must come out as it stands and not be taken for a place to fill in.
    EXPECT_EQ(Text(SFileException(Type::Open, ENOENT, L"100%2.txt").getFullMessage()),
              L"Failed to open the file 100%2.txt.  Reason: No such file or directory:");
    EXPECT_EQ(Text(SFileException(Type::Lock, 0, L"f", Reason::Other, L"busy", L"here").getFullMessage()),
              L"Fail to lock bytes of file f.  Reason given: busy:here");
    EXPECT_EQ(Text(SFileException(Type::Seek, EINVAL, L"f").getMessage()), L"Unknown error (exception).  ");
}

}  // namespace
