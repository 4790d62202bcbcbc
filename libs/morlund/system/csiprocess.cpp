#include "morlund/system/csiprocess.h"

#include <process.h>

#include <cerrno>
#include <cstdlib>
#include <new>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "morlund/files/sfilesys.h"
#include "morlund/platform/errortext.h"
#include "morlund/system/cparamlineargs.h"
#include "morlund/system/csipipe.h"
#include "morlund/text/mbcscodesetconverter.h"
#include "morlund/text/trace.h"

namespace MorlundS301 {
namespace {

constexpr std::uint8_t kFailureStatus = 255;
constexpr DWORD kHighestWaitStatus = 127;
constexpr DWORD kHighestByte = 255;
constexpr UINT kKilledExitCode = 0xFFFFF;

std::uint8_t ToStatus(DWORD exitCode, DWORD highest) {
    return exitCode <= highest ? exitCode : kFailureStatus;
}

// STILL_ACTIVE alone proves nothing, as a process can end with that very code. The wait comes first, so that
// a process that ends in between is seen with its true code. A handle that cannot be waited on leaves the
// exit code to decide. A code that cannot be read is no code 0: the process runs, unless it is seen to have
// ended, and then it failed.
bool IsStillActive(HANDLE process, DWORD& exitCode) {
    const bool ended = WaitForSingleObject(process, 0) == WAIT_OBJECT_0;
    if (!GetExitCodeProcess(process, &exitCode))
        exitCode = ended ? kFailureStatus : STILL_ACTIVE;
    return !ended && exitCode == STILL_ACTIVE;
}

DWORD WaitForExitCode(HANDLE process) {
    WaitForSingleObject(process, INFINITE);
    DWORD exitCode = kFailureStatus;
    const BOOL bret = GetExitCodeProcess(process, &exitCode);
    MORLUND_CHECK(bret);
    return exitCode;
}

OwnedHandle Duplicate(HANDLE handle) {
    HANDLE copy = nullptr;
    const HANDLE self = GetCurrentProcess();
    const bool copied = handle && DuplicateHandle(self, handle, self, &copy, 0, FALSE, DUPLICATE_SAME_ACCESS);
    return OwnedHandle(copied ? copy : nullptr);
}

SIArray<SWCharString> QuotedArguments(const CParamLineArgs& args) {
    SIArray<SWCharString> arguments;
    args.GetQuotedArguments(arguments);
    return arguments;
}

// What the system needs to start a process.
struct Launch {
    Launch() { startup.cb = sizeof startup; }

    std::wstring commandLine;
    STARTUPINFOW startup{};
    bool inheritHandles = false;
    DWORD creationFlags = 0;

    void AddArguments(std::span<const SWCharString> arguments) {
        for (const SWCharString& argument : arguments)
            commandLine.append(L" ").append(argument.view());
    }

    // Both return the system's error code, and set `process` only on success.
    DWORD Start(CSIProcess& process, HANDLE userToken = nullptr);
    DWORD StartAsImpersonatedUser(CSIProcess& process);
};

DWORD Launch::Start(CSIProcess& process, HANDLE userToken) {
    PROCESS_INFORMATION child{};
    const BOOL started =
        userToken ? CreateProcessAsUserW(userToken, nullptr, commandLine.data(), nullptr, nullptr,
                                         inheritHandles, creationFlags, nullptr, nullptr, &startup, &child)
                  : CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, inheritHandles,
                                   creationFlags, nullptr, nullptr, &startup, &child);
    if (!started)
        return GetLastError();

    const OwnedHandle thread(child.hThread);
    process = CSIProcess(OwnedHandle(child.hProcess), child.dwProcessId);
    return ERROR_SUCCESS;
}

DWORD Launch::StartAsImpersonatedUser(CSIProcess& process) {
    HANDLE token;
    if (!OpenThreadToken(GetCurrentThread(), TOKEN_QUERY | TOKEN_DUPLICATE | TOKEN_ASSIGN_PRIMARY,
                         /*OpenAsSelf=*/TRUE, &token))
        return GetLastError();
    const OwnedHandle threadToken(token);

    SECURITY_ATTRIBUTES notInheritable{sizeof notInheritable, nullptr, FALSE};
    if (!DuplicateTokenEx(threadToken.get(), GENERIC_ALL, &notInheritable, SecurityImpersonation,
                          TokenPrimary, &token))
        return GetLastError();
    const OwnedHandle primaryToken(token);
    return Start(process, primaryToken.get());
}

bool IsInheritable(HANDLE handle) {
    DWORD flags = 0;
    return GetHandleInformation(handle, &flags) && (flags & HANDLE_FLAG_INHERIT);
}

// A child has the pipe's ends only by inheriting them, and only one child can: once it has started, the
// server lets go of them.
bool CanReachChild(const CSIPipeServer& pipe, bool inheritHandles) {
    return inheritHandles && IsInheritable(pipe.GetChildStdIn()) && IsInheritable(pipe.GetChildStdOut());
}

void ConnectStandardHandles(STARTUPINFOW& startup, const CSIPipeServer& pipe) {
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = pipe.GetChildStdIn();
    startup.hStdOutput = pipe.GetChildStdOut();
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
}

// The run-time's own wait cannot tell a failed start from the exit code -1, so it is not asked to wait.
OwnedHandle SpawnAlongPath(const SWCharString& command, const SIArray<SWCharString>& arguments) {
    std::vector<const wchar_t*> argv;
    for (const SWCharString& argument : arguments)
        argv.push_back(argument.getString());
    argv.push_back(nullptr);

    const std::intptr_t child = _wspawnvp(_P_NOWAIT, command.getString(), argv.data());
    if (child == -1) {
        const int error = errno;
        MORLUND_TRACE_STRING("cannot spawn process: errno = %s\n", ErrnoText(error));
    }
    return OwnIfValid(reinterpret_cast<HANDLE>(child));
}

// The first argument is the program.
std::uint8_t RunHidden(std::span<const SWCharString> arguments) {
    Launch launch;
    launch.commandLine = arguments.front().view();
    launch.AddArguments(arguments.subspan(1));
    launch.creationFlags = NORMAL_PRIORITY_CLASS;
    launch.startup.dwFlags = STARTF_USESHOWWINDOW;
    launch.startup.wShowWindow = SW_HIDE;

    CSIProcess process;
    if (const DWORD error = launch.Start(process))
        MORLUND_TRACE_STRING("NewProcessSync : Win32 Error %d,%s\n", error, GetSystemErrorText(error));
    return process.Wait();
}

// The file goes away as it is closed.
std::string ConsumeFile(const SWCharString& name) {
    SFile file(name, SFile::READ_ONLY | SFile::TEMPORARY, SFile::FULL_PERMISSION, SFile::DENY_NONE);
    std::string bytes;
    char block[4096];
    while (const unsigned count = file.read(block, sizeof block))
        bytes.append(block, count);
    return bytes;
}

// The system judges what is UTF-8: our own converter is lenient enough to take some OEM texts for it.
SWCharString DecodeOutput(const std::string& bytes) {
    const bool isUtf8 = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, bytes.c_str(), -1, nullptr, 0) > 0;
    return MBCSCodesetConverter::CodePageToWide(isUtf8 ? CP_UTF8 : CP_OEMCP, bytes.c_str());
}

}  // namespace

// The process object

CSIProcess::CSIProcess(const CSIProcess& other) : CSIProcess(Duplicate(other.m_handle.get()), other.m_id) {}

CSIProcess& CSIProcess::operator=(CSIProcess other) {
    m_handle = std::move(other.m_handle);
    m_id = other.m_id;
    return *this;
}

bool CSIProcess::IsRunning() const {
    std::uint8_t exitCode;
    return IsRunning(exitCode);
}

bool CSIProcess::IsRunning(std::uint8_t& exitCode) const {
    if (!m_handle)
        return false;

    DWORD code = 0;
    const bool running = IsStillActive(m_handle.get(), code);
    exitCode = running ? LOBYTE(code) : ToStatus(code, kHighestWaitStatus);
    return running;
}

std::uint8_t CSIProcess::Wait() const {
    return m_handle ? ToStatus(WaitForExitCode(m_handle.get()), kHighestWaitStatus) : kFailureStatus;
}

bool CSIProcess::Kill() const {
    return m_id != kNoId && KillProcess(m_id);
}

// Starting

bool Create(const SWCharString& command, const SIArray<SWCharString>& arguments, CSIProcess& process,
            bool inheritHandles, CSIPipeServer* pipe, int /*reserved*/, bool asUser) {
    MORLUND_CHECK(!command.isEmpty());

    Launch launch;
    launch.inheritHandles = inheritHandles;
    if (pipe)
        ConnectStandardHandles(launch.startup, *pipe);
    try {
        launch.commandLine = command.view();
        if (!launch.commandLine.starts_with(L'"'))
            launch.commandLine = L'"' + launch.commandLine + L'"';
        launch.AddArguments(arguments);
    } catch (const std::bad_alloc&) {
        MORLUND_REPORT("0");
        return false;
    }

    // A child without the channel would look like one that keeps silent.
    if (pipe && !CanReachChild(*pipe, inheritHandles)) {
        const SWCharString failure = FormatString(
            "CreateProcess() refused for commandline [%s]: the pipe's ends for the child are given "
            "away or cannot be inherited",
            launch.commandLine.c_str());
        MORLUND_TRACE_STRING("%s", failure);
        MORLUND_REPORT("0", failure);
        return false;
    }

    const DWORD error = asUser ? launch.StartAsImpersonatedUser(process) : launch.Start(process);
    if (error == ERROR_SUCCESS) {
        if (pipe)
            pipe->CloseChildEnds();  // the child has its own
        return true;
    }
    const SWCharString failure = FormatString("CreateProcess() failed for commandline [%s]. Last error is %u",
                                              launch.commandLine.c_str(), error);
    MORLUND_TRACE_STRING("%s", failure);
    MORLUND_REPORT("0", failure);
    return false;
}

bool Create(const SWCharString& command, const SIArray<SWCharString>& arguments, CSIProcess& process,
            bool inheritHandles, int reserved) {
    return Create(command, arguments, process, inheritHandles, nullptr, reserved);
}

bool Create(const SWCharString& command, const SIArray<SWCharString>& arguments, CSIPipeServer* pipe,
            CSIProcess& process) {
    return Create(command, arguments, process, /*inheritHandles=*/true, pipe, 0);
}

bool Create(const SWCharString& command, const CParamLineArgs& args, CSIProcess& process, bool inheritHandles,
            int reserved, bool asUser) {
    return Create(command, QuotedArguments(args), process, inheritHandles, nullptr, reserved, asUser);
}

bool Create(const SWCharString& command, const CParamLineArgs& args, CSIPipeServer* pipe,
            CSIProcess& process) {
    return Create(command, QuotedArguments(args), pipe, process);
}

bool CreateGetPid(const SWCharString& command, const CParamLineArgs& args, DWORD& pid, bool inheritHandles,
                  int reserved) {
    CSIProcess process;
    if (!Create(command, args, process, inheritHandles, reserved))
        return false;
    pid = process.GetId();
    return true;
}

bool CreateGetPid(const SWCharString& command, const CParamLineArgs& args, CSIPipeServer* pipe, DWORD& pid) {
    CSIProcess process;
    if (!Create(command, args, pipe, process))
        return false;
    pid = process.GetId();
    return true;
}

// Processes by id

bool KillProcess(DWORD pid) {
    if (pid == 0)
        return false;
    const OwnedHandle process(OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, pid));
    return process && TerminateProcess(process.get(), kKilledExitCode);
}

bool IsProcessAlive(DWORD pid) {
    OwnedHandle process(OpenProcess(PROCESS_QUERY_INFORMATION | SYNCHRONIZE, FALSE, pid));
    // A process that may be queried but not awaited is judged by its exit code alone.
    if (!process && GetLastError() == ERROR_ACCESS_DENIED)
        process.reset(OpenProcess(PROCESS_QUERY_INFORMATION, FALSE, pid));
    if (!process)
        return GetLastError() != ERROR_INVALID_PARAMETER;
    DWORD exitCode = STILL_ACTIVE;
    return IsStillActive(process.get(), exitCode);
}

// Running to the end

std::uint8_t NewProcessSync(const SWCharString& command, const CParamLineArgs& args) {
    MORLUND_CHECK(!command.isEmpty());
    try {
        // The run-time joins the arguments with blanks and quotes nothing.
        const SIArray<SWCharString> arguments = QuotedArguments(args);
        if (const OwnedHandle child = SpawnAlongPath(command, arguments))
            return ToStatus(WaitForExitCode(child.get()), kHighestByte);
        return RunHidden(arguments);
    } catch (const std::bad_alloc&) {
        return kFailureStatus;
    }
}

std::uint8_t RunAndCapture(const SWCharString& command, SWCharString& output) {
    const SWCharString tempFileName = SFileSys::getTempFilename(L"nprstdout");

    // The interpreter strips the first and the last quote from a line that begins with one. An outer pair
    // spares those of a quoted program.
    const SWCharString line = L"\"" + command + L" >\"" + tempFileName + L"\"\"";
    const std::uint8_t status = ToStatus(_wsystem(line.getString()), kHighestByte);
    if (status == 0)
        output = DecodeOutput(ConsumeFile(tempFileName));

    SFileSys::remove(tempFileName);
    if (SFileSys::exists(tempFileName))
        MORLUND_REPORT("!SFileSys::exists( tempFileName )");
    return status;
}

void SleepMilliseconds(DWORD milliseconds) {
    Sleep(milliseconds);
}

void SleepSeconds(DWORD seconds) {
    Sleep(seconds * 1000);
}

SMbcsString ToNarrow(const SWCharString& text) {
    return SMbcsString(text.getString());
}

}  // namespace MorlundS301
