#include <functional>
#include <utility>

#include "morlund/text/simplebuffer.h"
#include "support/environment.h"
#include "support/import_redirect.h"
#include "support/no_memory.h"
#include "support/recording_sink.h"
#include "support/scratch_folder.h"
#include "support/texts.h"

using namespace MorlundS301;
using namespace std::literals;

namespace {

// Both move one byte less than they are asked to, as a shrinking file or a full disk does.
int ShortRead(int fd, void* bytes, unsigned count) {
    return ImportRedirect<ShortRead>::real(fd, bytes, count - 1);
}

int ShortWrite(int fd, const void* bytes, unsigned count) {
    return ImportRedirect<ShortWrite>::real(fd, bytes, count - 1);
}

class BufferFiles : public testing::Test {
protected:
    const ScratchFolder m_folder;
    const SWCharString m_file = m_folder.Write(L"données", "abc");
    RecordingSink m_sink;
    SSimpleBuffer m_buffer{"old", 3};
};

TEST_F(BufferFiles, BytesComeBackAsTheyWereSaved) {
    const std::string bytes = "a\0\r\n\x1A\xFF"s;
    const SWCharString path = m_folder.Path(L"新しい");
    EXPECT_TRUE(SSimpleBuffer(bytes.data(), bytes.size()).saveToFile(path, false));
    for (const bool mapped : {false, true}) {
        SSimpleBuffer loaded;
        EXPECT_TRUE(loaded.loadFromFile(path, mapped));
        EXPECT_EQ(Bytes(loaded), bytes);
        EXPECT_EQ(loaded.getRecord()->IsMapped(), mapped);
    }
    EXPECT_EQ(m_folder.Read(L"新しい"), bytes);
}

TEST_F(BufferFiles, SavingReplacesOnlyWhenAsked) {
    for (const SSimpleBuffer& buffer : {m_buffer, SSimpleBuffer()}) {
        EXPECT_FALSE(buffer.saveToFile(m_file, false));
        EXPECT_TRUE(m_sink.Reported(L"could not open file " + Text(m_file) + L" for writing.  Reason: "));
        EXPECT_EQ(m_folder.Read(L"données"), "abc");
    }
    EXPECT_TRUE(SSimpleBuffer("x", 1).saveToFile(m_file, true));
    EXPECT_EQ(m_folder.Read(L"données"), "x");
}

TEST_F(BufferFiles, NothingSavedLeavesNoOtherBytes) {
    EXPECT_TRUE(SSimpleBuffer().saveToFile(m_file, true));
    EXPECT_EQ(m_folder.Read(L"données"), "");
    for (const bool overwrite : {false, true})
        EXPECT_TRUE(SSimpleBuffer().saveToFile(m_folder.Path(L"missing"), overwrite));
    EXPECT_FALSE(m_folder.Has(L"missing"));
}

TEST_F(BufferFiles, FileLoadedByARelativeNameGoesFromWhereItWasLoaded) {
    const SWCharString first = m_folder.MakeFolder(L"first"), second = m_folder.MakeFolder(L"second");
    m_folder.Write(L"first\\data.bin", "mine");
    m_folder.Write(L"second\\data.bin", "somebody else's");
    for (const bool mapped : {false, true}) {
        {
            const WorkingIn here(first);
            ASSERT_TRUE(m_buffer.loadFromFile(L"data.bin", mapped, true));
        }
        const WorkingIn there(second);
        m_buffer.clear();
        EXPECT_FALSE(m_folder.Has(L"first\\data.bin"));
        EXPECT_EQ(m_folder.Read(L"second\\data.bin"), "somebody else's");
        m_folder.Write(L"first\\data.bin", "mine");
    }
}

TEST_F(BufferFiles, FailedLoadLeavesTheBufferEmpty) {
    const SWCharString empty = m_folder.Write(L"empty", "");
    const std::tuple<SWCharString, bool, const wchar_t*> cases[] = {
        {m_folder.Path(L"missing"), false, L"could not read from file"},
        {m_folder.Path(L"missing"), true, L"for memory-mapped reading. Errno is 2"},
        {empty, true, L"could not create file mapping on file"},
    };
    for (const auto& [path, mapped, trace] : cases) {
        SSimpleBuffer buffer = m_buffer;
        EXPECT_FALSE(buffer.loadFromFile(path, mapped, true));
        EXPECT_TRUE(buffer.isEmpty());
        EXPECT_TRUE(m_sink.Reported(trace));
    }
    EXPECT_TRUE(m_buffer.loadFromFile(empty));
    EXPECT_TRUE(m_buffer.isEmpty());
}

TEST_F(BufferFiles, ShortTransfersAreFailures) {
    const ImportRedirect<ShortRead> reads("_read");
    const ImportRedirect<ShortWrite> writes("_write");
    EXPECT_FALSE(m_buffer.saveToFile(m_file, true));
    EXPECT_FALSE(m_buffer.loadFromFile(m_file));
    EXPECT_TRUE(m_buffer.isEmpty());
}

TEST_F(BufferFiles, MappedBytesAreCopiedBeforeAnyWrite) {
    const std::pair<std::function<void(SSimpleBuffer&)>, const char*> cases[] = {
        {[](auto& b) { *b.getBuffer() = 'x'; }, "xbc"},
        {[](auto& b) { *b.getBuffer(1) = 'x'; }, "xbc"},
        {[](auto& b) { b.setSize(2); }, "ab"},
        {[](auto& b) { b.setBytesUsed(2); }, "ab"},
        {[](auto& b) {
             b.setData(std::unique_ptr<unsigned char[]>(new unsigned char[3]{'x', 'y', 'z'}));
         },
         "xyz"},
        {[](auto& b) { b.append(b.getData(), 2); }, "abcab"},
        {[](auto& b) { b = SSimpleBuffer(b.detach().release(), 3, true); }, "abc"},
    };
    for (const auto& [change, expected] : cases) {
        ASSERT_TRUE(m_buffer.loadFromFile(m_file, true));
        change(m_buffer);
        EXPECT_FALSE(m_buffer.getRecord()->IsMapped());
        EXPECT_EQ(Bytes(m_buffer), expected);
    }
}

TEST_F(BufferFiles, FileGoesWithItsLastHolder) {
    for (const bool mapped : {false, true}) {
        ASSERT_TRUE(m_buffer.loadFromFile(m_folder.Write(L"temporary", "abc"), mapped, true));
        SSimpleBuffer copy = m_buffer;
        m_buffer.clear();
        EXPECT_TRUE(m_folder.Has(L"temporary"));
        EXPECT_EQ(copy.detach()[2], 'c');
        EXPECT_FALSE(m_folder.Has(L"temporary"));
    }
}

TEST_F(BufferFiles, FileThatWillNotGoIsOnlyTraced) {
    SSimpleBuffer holder;
    ASSERT_TRUE(holder.loadFromFile(m_file, true));
    ASSERT_TRUE(m_buffer.loadFromFile(m_file, false, true));
    m_buffer.clear();
    EXPECT_TRUE(m_sink.Reported(L"SSimpleBuffer could not delete file " + Text(m_file) + L". Reason is: "));
}

TEST_F(BufferFiles, FailuresThatFindNoMemoryAreOnlyLost) {
    SSimpleBuffer holder;
    ASSERT_TRUE(holder.loadFromFile(m_file, true));
    SSimpleBuffer flagged, loaded;
    ASSERT_TRUE(flagged.loadFromFile(m_file, false, true));
    const SWCharString missing = m_folder.Path(L"missing");
    bool saved = true, read = true;
    WhereverMemoryRunsOut(
        [&] {
            saved = m_buffer.saveToFile(m_file, false);
            read = loaded.loadFromFile(missing);
            // The last holder of a file that cannot go, for the view of `holder` keeps it.
            flagged.clear();
        },
        [&] {
            EXPECT_FALSE(saved);
            EXPECT_FALSE(read);
            EXPECT_TRUE(m_folder.Has(L"données"));
            ASSERT_TRUE(flagged.loadFromFile(m_file, false, true));
        });
}

}  // namespace
