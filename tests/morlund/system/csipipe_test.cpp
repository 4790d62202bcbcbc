#include "morlund/system/csipipe.h"

#include <cerrno>
#include <future>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "morlund/platform/errortext.h"
#include "morlund/system/stimer.h"
#include "support/import_redirect.h"
#include "support/recording_sink.h"
#include "support/texts.h"

using namespace MorlundS301;
using namespace std::string_literals;

namespace {

constexpr int kPatienceSeconds = 300;

// Plays the child, byte by byte.
class PipeChannel : public testing::Test {
protected:
    void Send(const std::string& bytes) {
        DWORD written;
        EXPECT_TRUE(WriteFile(m_server.GetChildStdOut(), bytes.data(), bytes.size(), &written, nullptr));
    }

    std::string Receive() {
        char bytes[1000];
        DWORD read = 0;
        ReadFile(m_server.GetChildStdIn(), bytes, sizeof bytes, &read, nullptr);
        return std::string(bytes, read);
    }

    CSIPipeServer m_server{kPatienceSeconds, false, true};
};

void ExpectFailure(auto action, int code, const std::wstring& message) {
    try {
        action();
        ADD_FAILURE() << "nothing was thrown";
    } catch (const CSIPipeException& failure) {
        EXPECT_EQ(failure.code, code);
        EXPECT_EQ(Text(failure.message), message);
    }
}

bool IsInheritable(HANDLE handle) {
    DWORD flags = 0;
    return GetHandleInformation(handle, &flags) && (flags & HANDLE_FLAG_INHERIT);
}

}  // namespace

namespace {

BOOL WINAPI RefusedPipe(HANDLE*, HANDLE*, SECURITY_ATTRIBUTES*, DWORD) {
    return FALSE;
}

BOOL WINAPI RefusedPipeState(HANDLE, DWORD*, DWORD*, DWORD*) {
    return FALSE;
}

}  // namespace

// A server whose pipes cannot be made, or whose reads could not stop waiting, is not made.
TEST(PipeServer, IsNotMadeWithoutPipesThatReadWithoutWaiting) {
    const auto expectRefused = [](const std::wstring& call) {
        try {
            const CSIPipeServer server(1, false, true);
            ADD_FAILURE() << "made without " << call;
        } catch (const CSIPipeException& failure) {
            EXPECT_EQ(failure.code, CSIPipeException::kFailure);
            EXPECT_TRUE(Text(failure.message).starts_with(L"System call '" + call + L"()' failed (server)"))
                << Text(failure.message);
        }
    };
    {
        const ImportRedirect<RefusedPipe> refusal("CreatePipe");
        expectRefused(L"CreatePipe");
    }
    {
        const ImportRedirect<RefusedPipeState> refusal("SetNamedPipeHandleState");
        expectRefused(L"SetNamedPipeHandleState");
    }
}

TEST_F(PipeChannel, FramesAreDigitCountLengthAndBytes) {
    const std::pair<std::string, std::string> cases[] = {
        {"15", "hello"}, {"10", ""}, {"312C", std::string(300, 'x')}, {"13", "\xFF\0\n"s}};
    for (const auto& [header, text] : cases) {
        m_server.WriteString(SMbcsString(std::string_view(text)));
        EXPECT_EQ(Receive(), header + text);
        Send(header + text);
    }
    for (const auto& [header, text] : cases)
        EXPECT_EQ(Text(m_server.ReadString()), text);
}

TEST_F(PipeChannel, MalformedOrImpossibleLengthIsAFailure) {
    for (const char* header : {"G", "0", "1G", "87FFFFFFF", "8FFFFFFFF", "9", "F"}) {
        SCOPED_TRACE(header);
        Send(header);
        ExpectFailure([&] { m_server.ReadString(); }, 2, L"");
    }
}

TEST_F(PipeChannel, TextLargerThanThePipeArrivesWhole) {
    CSIPipeClient client(m_server.GetChildStdInText(), m_server.GetChildStdOutText(), kPatienceSeconds, false,
                         true);
    std::string text;
    while (text.size() < 30'000)
        text += std::to_string(text.size());

    auto received = std::async(std::launch::async, [&] { return Text(client.ReadString()); });
    m_server.WriteString(text.c_str());
    EXPECT_EQ(received.get(), text);
}

TEST_F(PipeChannel, PeerThatFallsSilentTimesOutNoSoonerThanAllowed) {
    m_server.SetTimeout(1);
    Send("15he");
    errno = 0;
    const STimer timer;
    ExpectFailure([&] { m_server.ReadString(); }, 0,
                  L"PipeListener: timed out reading from pipe: " + Text(ErrnoText(0)));
    EXPECT_GE(timer.ElapsedMs(), 1000);
}

TEST_F(PipeChannel, WithoutTheTimeoutAPauseIsWaitedOut) {
    m_server.SetTimeout(0);
    m_server.SetTimeoutEnabled(false);
    auto received = std::async(std::launch::async, [&] { return Text(m_server.ReadString()); });
    Send("15he");
    Sleep(200);
    Send("llo");
    EXPECT_EQ(received.get(), "hello");
}

TEST_F(PipeChannel, ClientWithBadHandleTextsFailsToReadAndWrite) {
    RecordingSink sink;
    CSIPipeClient client(L"xyz", L"xyz", kPatienceSeconds, false, true);
    EXPECT_TRUE(sink.Reported(L"(b : no message)"));

    const std::wstring reason = Text(ErrnoText(EIO));
    ExpectFailure([&] { client.ReadString(); }, 2, L"PipeListener: failed reading from pipe: " + reason);
    EXPECT_TRUE(sink.Reported(L"PipeListener: ReadString(1) failed: " + reason + L"\n"));
    errno = EIO;
    ExpectFailure([&] { client.WriteString("a"); }, 2,
                  L"CSIPipe::WriteString(): failed writing to pipe: " + reason);
}

TEST(PipeServer, OwnsItsHandlesAndCanStopTheirInheritance) {
    RecordingSink sink;
    HANDLE ends[2];
    DWORD flags;
    for (const bool childHasStarted : {false, true}) {
        {
            CSIPipeServer server(0, false, false);
            ends[0] = server.GetChildStdIn();
            ends[1] = server.GetChildStdOut();
            EXPECT_TRUE(IsInheritable(ends[0]) && IsInheritable(ends[1]));
            server.MakeHandlesNonInheritable();
            EXPECT_FALSE(IsInheritable(ends[0]) || IsInheritable(ends[1]));
            if (childHasStarted) {
                server.CloseChildEnds();
                EXPECT_EQ(server.GetChildStdIn(), nullptr);
                EXPECT_EQ(server.GetChildStdOut(), nullptr);
                EXPECT_EQ(Text(server.GetChildStdInText()) + Text(server.GetChildStdOutText()), L"");
                EXPECT_TRUE(sink.Reported(L"(end : The pipe's ends for the child have been given away.)"));
                for (HANDLE end : ends)
                    EXPECT_FALSE(GetHandleInformation(end, &flags));
                server.MakeHandlesNonInheritable();
            }
        }
        for (HANDLE end : ends)
            EXPECT_FALSE(GetHandleInformation(end, &flags));
    }
    EXPECT_TRUE(sink.Take().empty());
}
