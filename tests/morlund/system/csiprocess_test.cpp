#include "morlund/system/csiprocess.h"

#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "morlund/system/cparamlineargs.h"
#include "morlund/system/csipipe.h"
#include "morlund/text/sstringconv.h"
#include "support/built_fixtures.h"
#include "support/environment.h"
#include "support/import_redirect.h"
#include "support/recording_sink.h"
#include "support/scratch_folder.h"
#include "support/texts.h"

using namespace MorlundS301;

namespace {

constexpr int kPatienceSeconds = 300;
constexpr wchar_t kAbsentProgram[] = L"no_such_program.exe";

class Processes : public testing::Test {
protected:
    // The child's switches are described in fixtures/sample_child.cpp.
    CParamLineArgs Args(const SWCharString& switches) const {
        return CParamLineArgs(L"\"" + m_child + L"\" " + switches);
    }

    CSIProcess Start(const SWCharString& switches) const {
        CSIProcess process;
        EXPECT_TRUE(Create(m_child, Args(switches), process, false, 0));
        return process;
    }

    SWCharString RecordSwitch() const { return L"-record \"" + m_folder.Path(L"record") + L"\" "; }

    // One line for each run since the last call.
    std::wstring TakeRecord() const {
        const std::string bytes = m_folder.Read(L"record");
        m_folder.Write(L"record", "");
        return std::wstring(reinterpret_cast<const wchar_t*>(bytes.data()), bytes.size() / sizeof(wchar_t));
    }

    ScratchFolder m_folder;
    const SWCharString m_child = FixturePath(L"sample_child.exe");
};

// The interpreter's temporary files go to a folder whose name has a blank.
class Capture : public Processes {
protected:
    ~Capture() override { EXPECT_TRUE(m_folder.List(kTemporary).empty()); }

    int Run(const SWCharString& switches) {
        return RunAndCapture(L"\"" + m_child + L"\" " + switches, m_output);
    }

    SWCharString m_output = L"untouched";

private:
    static constexpr wchar_t kTemporary[] = L"temporary files";
    ScopedVariable m_temporary{L"TMP", m_folder.MakeFolder(kTemporary)};
};

// Windows grants each right that a process's security allows, so a process may be open to queries and not to
// waiting. Wine grants SYNCHRONIZE whatever the security says.
HANDLE WINAPI OpenProcessThatMayNotBeAwaited(DWORD access, BOOL inherit, DWORD pid) {
    if (access & SYNCHRONIZE) {
        SetLastError(ERROR_ACCESS_DENIED);
        return nullptr;
    }
    return ImportRedirect<OpenProcessThatMayNotBeAwaited>::real(access, inherit, pid);
}

bool IsAliveToOneWhoMayNotAwaitIt(DWORD pid) {
    const ImportRedirect<OpenProcessThatMayNotBeAwaited> denial("OpenProcess");
    return IsProcessAlive(pid);
}

}  // namespace

TEST_F(Processes, EndedChildGivesItsCodeAsOneByte) {
    const std::pair<int, int> cases[] = {{0, 0}, {127, 127}, {128, 255}, {STILL_ACTIVE, 255}, {-1, 255}};
    for (const auto& [code, status] : cases) {
        SCOPED_TRACE(code);
        const CSIProcess process = Start(L"-exit " + SStringConv::ToString(DWORD(code)));
        EXPECT_EQ(process.Wait(), status);

        std::uint8_t seen = 1;
        EXPECT_FALSE(process.IsRunning(seen));
        EXPECT_EQ(seen, status);
        EXPECT_FALSE(IsProcessAlive(process.GetId()));
    }
}

TEST_F(Processes, CopiesHoldTheChildUntilItIsKilled) {
    CSIProcess first = Start(L"-hang");
    CSIProcess copy;
    copy = first;
    first.Close();
    const CSIProcess& itself = copy;
    copy = itself;

    std::uint8_t code = 0;
    EXPECT_TRUE(copy.IsRunning(code));
    EXPECT_EQ(code, LOBYTE(STILL_ACTIVE));
    EXPECT_TRUE(IsProcessAlive(copy.GetId()));
    EXPECT_FALSE(first.Kill());

    EXPECT_TRUE(copy.Kill());
    EXPECT_EQ(copy.Wait(), 255);
    EXPECT_FALSE(copy.IsRunning());
}

namespace {

BOOL WINAPI UnreadableExitCode(HANDLE, DWORD*) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
}

}  // namespace

// An exit code that cannot be read is no exit code 0: a child that has not ended runs, one that has ended
// gives 255.
TEST_F(Processes, ExitCodeThatCannotBeReadIsNoSuccess) {
    const CSIProcess running = Start(L"-hang");
    const CSIProcess ended = Start(L"-exit 0");
    ASSERT_EQ(ended.Wait(), 0);
    {
        const ImportRedirect<UnreadableExitCode> refusal("GetExitCodeProcess");
        std::uint8_t code = 1;
        EXPECT_TRUE(running.IsRunning(code));
        EXPECT_EQ(code, LOBYTE(STILL_ACTIVE));
        EXPECT_TRUE(IsProcessAlive(running.GetId()));

        EXPECT_FALSE(ended.IsRunning(code));
        EXPECT_EQ(code, 255);
        EXPECT_FALSE(IsProcessAlive(ended.GetId()));
        EXPECT_EQ(ended.Wait(), 255);
    }
    EXPECT_TRUE(running.Kill());
}

TEST_F(Processes, ChildThatMayNotBeAwaitedIsJudgedByItsExitCode) {
    const CSIProcess process = Start(L"-hang");
    EXPECT_TRUE(IsAliveToOneWhoMayNotAwaitIt(process.GetId()));

    EXPECT_TRUE(process.Kill());
    EXPECT_EQ(process.Wait(), 255);
    // The ended process stays in being while we hold its handle.
    EXPECT_FALSE(IsAliveToOneWhoMayNotAwaitIt(process.GetId()));
}

TEST_F(Processes, NoProcessIsNeitherRunningNorKillable) {
    const CSIProcess none;
    std::uint8_t code = 7;
    EXPECT_FALSE(none.IsRunning(code));
    EXPECT_EQ(code, 7);
    EXPECT_EQ(none.Wait(), 255);

    constexpr DWORD kUnusedId = 0x7FFFFFF0;
    EXPECT_FALSE(IsProcessAlive(kUnusedId));
    EXPECT_FALSE(KillProcess(kUnusedId));
    EXPECT_FALSE(KillProcess(0));
}

TEST_F(Processes, FailedStartShowsItsCommandLineAndChangesNothing) {
    RecordingSink sink;
    CSIProcess process(nullptr, 7);
    for (const wchar_t* command : {L"C:\\No Files\\x.exe", L"\"C:\\No Files\\x.exe\""}) {
        EXPECT_FALSE(Create(command, SIArray<SWCharString>{L"a", L"b c"}, process, false, 0));
        EXPECT_TRUE(sink.Reported(
            L"CreateProcess() failed for commandline [\"C:\\No Files\\x.exe\" a b c]. Last error is "));
    }
    EXPECT_EQ(process.GetId(), 7u);

    DWORD pid = 7;
    EXPECT_FALSE(CreateGetPid(kAbsentProgram, Args(L""), pid, false, 0));
    EXPECT_EQ(pid, 7u);
}

TEST_F(Processes, StartingAsUserNeedsAThreadThatImpersonates) {
    CSIProcess process;
    EXPECT_FALSE(Create(m_child, Args(L"-exit 3"), process, false, 0, true));

    ASSERT_TRUE(ImpersonateSelf(SecurityImpersonation));
    EXPECT_TRUE(Create(m_child, Args(L"-exit 3"), process, false, 0, true));
    RevertToSelf();
    EXPECT_EQ(process.Wait(), 3);
}

TEST_F(Processes, EachValueArrivesAsOneArgumentByEveryRoad) {
    CParamLineArgs args = Args(RecordSwitch());
    std::wstring expected;
    for (const wchar_t* value :
         {L"a b", L"a\tb", LR"(C:\my dir\)", LR"(C:\dir\)", LR"(x" -evil "y)", LR"(a\\"b)", LR"(")",
          LR"("open)", LR"("a" -evil)", LR"("a b\")", L"\u65E5 \u672C"}) {
        const SWCharString name = SStringConv::ToString(expected.size());
        args.SetSwitch(name, value);
        expected += L"<-" + Text(name) + L"><" + value + L">";
    }
    args.SetSwitch(L"quoted", LR"("a \"b\"")");
    expected += L"<-quoted><a \"b\">\n";

    CSIProcess process;
    EXPECT_TRUE(Create(m_child, args, process, false, 0));
    process.Wait();
    EXPECT_EQ(TakeRecord(), expected);

    EXPECT_EQ(NewProcessSync(m_child, args), 0);
    EXPECT_EQ(TakeRecord(), expected);

    EXPECT_EQ(NewProcessSync(kAbsentProgram, args), 0);
    EXPECT_EQ(TakeRecord(), expected);
}

TEST_F(Processes, ChildAnswersOnItsStandardHandles) {
    CSIPipeServer pipe(kPatienceSeconds, false, true);
    DWORD pid = 0;
    ASSERT_TRUE(CreateGetPid(m_child, Args(L"-hang -echo"), &pipe, pid));
    const CSIProcess child(OwnedHandle(OpenProcess(PROCESS_ALL_ACCESS, FALSE, pid)), pid);

    pipe.WriteString("ab\n");
    EXPECT_EQ(Text(pipe.ReadString()), "ab\nab\n");
    EXPECT_TRUE(KillProcess(pid));
    child.Wait();
}

// A silent peer would time out, with another code, only after the second that the pipe allows.
void ExpectReadingFails(CSIPipeServer& pipe) {
    pipe.SetTimeout(1);
    try {
        pipe.ReadString();
        ADD_FAILURE() << "nothing was thrown";
    } catch (const CSIPipeException& failure) {
        EXPECT_EQ(failure.code, CSIPipeException::kFailure) << Text(failure.message);
    }
}

// Else a write would fill the pipe, and then wait for ever.
void ExpectWritingFails(CSIPipeServer& pipe) {
    try {
        pipe.WriteString("a");
        ADD_FAILURE() << "nothing was thrown";
    } catch (const CSIPipeException& failure) {
        EXPECT_EQ(failure.code, CSIPipeException::kFailure) << Text(failure.message);
    }
}

TEST_F(Processes, ReadingFromOrWritingToAChildThatHasEndedFails) {
    CSIPipeServer pipe(kPatienceSeconds, false, true);
    CSIProcess child;
    ASSERT_TRUE(Create(m_child, Args(L"-exit 0"), &pipe, child));
    EXPECT_EQ(pipe.GetChildStdIn(), nullptr);
    EXPECT_EQ(pipe.GetChildStdOut(), nullptr);
    EXPECT_EQ(child.Wait(), 0);
    ExpectReadingFails(pipe);
    ExpectWritingFails(pipe);
}

// It would wait for ever if it held the server's end of its own input.
TEST_F(Processes, ChildWhosePipeServerHasGoneFailsToRead) {
    CSIProcess child;
    {
        CSIPipeServer pipe(kPatienceSeconds, false, true);
        ASSERT_TRUE(Create(m_child, Args(L"-patience 60 -echo"), &pipe, child));
    }
    EXPECT_EQ(child.Wait(), 100 + CSIPipeException::kFailure);
}

TEST_F(Processes, ChildAnswersOnHandlesGivenAsText) {
    CSIPipeServer pipe(kPatienceSeconds, false, true);
    const SIArray<SWCharString> arguments = {L"-echo", pipe.GetChildStdInText(), pipe.GetChildStdOutText()};
    CSIProcess child;
    ASSERT_TRUE(Create(m_child, arguments, child, true, 0));
    pipe.CloseChildEnds();

    pipe.WriteString("ab");
    EXPECT_EQ(Text(pipe.ReadString()), "abab");
    EXPECT_EQ(child.Wait(), 0);
    ExpectReadingFails(pipe);
}

// A second child, or one that could not inherit the ends, would have no channel, and nothing would say so.
TEST_F(Processes, PipeServesOneChildThatInheritsItsEnds) {
    RecordingSink sink;
    const auto expectRefused = [&](CSIPipeServer& pipe, bool inheritHandles) {
        CSIProcess process;
        EXPECT_FALSE(Create(m_child, {L"-exit", L"0"}, process, inheritHandles, &pipe, 0));
        EXPECT_TRUE(sink.Reported(L"CreateProcess() refused for commandline [\"" + Text(m_child) +
                                  L"\" -exit 0]: the pipe's ends for the child are given away"));
        EXPECT_EQ(process.GetId(), CSIProcess::kNoId);
    };
    {
        SCOPED_TRACE("a second child");
        CSIPipeServer pipe(kPatienceSeconds, false, true);
        CSIProcess first;
        ASSERT_TRUE(Create(m_child, Args(L"-echo"), &pipe, first));
        expectRefused(pipe, true);
        pipe.WriteString("ab");
        EXPECT_EQ(Text(pipe.ReadString()), "abab") << "the first child keeps the channel";
        EXPECT_EQ(first.Wait(), 0);
    }
    {
        SCOPED_TRACE("a child that may not inherit");
        CSIPipeServer pipe(kPatienceSeconds, false, true);
        expectRefused(pipe, false);
        CSIProcess child;
        ASSERT_TRUE(Create(m_child, Args(L"-echo"), &pipe, child));
        pipe.WriteString("cd");
        EXPECT_EQ(Text(pipe.ReadString()), "cdcd");
        EXPECT_EQ(child.Wait(), 0);

        CSIPipeServer closed(kPatienceSeconds, false, true);
        closed.MakeHandlesNonInheritable();
        expectRefused(closed, true);
    }
}

TEST_F(Processes, ProgramFoundAlongThePathRunsOnceWhateverItsCode) {
    InstallFixture(L"sample_child.exe", m_folder.Path(L"tool.exe"));
    const ScopedVariable path(L"PATH", m_folder.Path());

    const std::pair<int, int> cases[] = {{200, 200}, {256, 255}, {-1, 255}};
    for (const auto& [code, status] : cases) {
        const SWCharString exit = L"-exit " + SStringConv::ToString(DWORD(code));
        EXPECT_EQ(NewProcessSync(L"tool", Args(exit + L" " + RecordSwitch())), status);
        EXPECT_EQ(TakeRecord(), L"\n");
    }
}

TEST_F(Processes, SecondStartGives255ForHighCodesAndForFailure) {
    RecordingSink sink;
    EXPECT_EQ(NewProcessSync(kAbsentProgram, Args(L"-exit 200")), 255);
    EXPECT_TRUE(sink.Reported(L"cannot spawn process: errno = "));

    EXPECT_EQ(NewProcessSync(kAbsentProgram, CParamLineArgs(kAbsentProgram)), 255);
    EXPECT_TRUE(sink.Reported(L"NewProcessSync : Win32 Error 2,"));
}

TEST_F(Capture, InterpreterCommandGivesItsOutput) {
    EXPECT_EQ(RunAndCapture(L"echo abc", m_output), 0);
    // The blank before the redirection is echoed too.
    EXPECT_EQ(Text(m_output), L"abc \r\n");
}

TEST_F(Capture, OutputIsReadAsUtf8OrElseInTheOemCodePage) {
    const std::pair<const wchar_t*, const wchar_t*> cases[] = {
        {L"-print 61E697A5", L"a\u65E5"}, {L"-print 6182", L"a\u00E9"}, {L"", L""}};
    for (const auto& [switches, output] : cases) {
        EXPECT_EQ(Run(switches), 0);
        EXPECT_EQ(Text(m_output), output);
    }
}

TEST_F(Capture, CommandKeepsCharactersOutsideTheCodePage) {
    EXPECT_EQ(Run(RecordSwitch() + L"\u65E5\u672C"), 0);
    EXPECT_EQ(TakeRecord(), L"<\u65E5\u672C>\n");
}

TEST_F(Capture, FailedCommandLeavesTheOutputAlone) {
    EXPECT_EQ(Run(L"-print 61 -exit 200"), 200);
    EXPECT_EQ(Run(L"-print 61 -exit 256"), 255);
    EXPECT_EQ(Text(m_output), L"untouched");
}
