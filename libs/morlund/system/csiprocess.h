// Starts child processes, watches them and ends them. An exit code is reported as one byte, in which 255
// also stands for a failure and for every code that is too large.
#pragma once

#include <windows.h>

#include <cstdint>
#include <utility>

#include "morlund/base/containers.h"
#include "morlund/base/owner.h"
#include "morlund/text/sstring.h"

namespace MorlundS301 {

class CParamLineArgs;
class CSIPipeServer;

// A child process, or none. Each copy has a handle of its own, and none ends the child by going away.
class CSIProcess {
public:
    static constexpr DWORD kNoId = 0xFFFFFFFF;

    CSIProcess() = default;
    CSIProcess(OwnedHandle handle, DWORD id) : m_handle(std::move(handle)), m_id(id) {}
    CSIProcess(const CSIProcess& other);
    CSIProcess& operator=(CSIProcess other);

    DWORD GetId() const { return m_id; }

    // IsRunning and Wait give 255 for exit codes above 127.
    bool IsRunning() const;
    bool IsRunning(std::uint8_t& exitCode) const;
    std::uint8_t Wait() const;

    bool Kill() const;
    void Close() { *this = CSIProcess(); }

private:
    OwnedHandle m_handle;
    DWORD m_id = kNoId;
};

// Starts `command` with the arguments as they are, so it is for the caller to quote them. A pipe becomes the
// child's standard input and output, and once the child has started, the pipe lets go of the child's ends. So
// a pipe serves one child: a start on a pipe that has served one, or that the child could not inherit (its
// handles made non-inheritable, or `inheritHandles` false), is reported and answers false.
// With `asUser` the child runs as the user whom the calling thread impersonates. `reserved` has no effect. A
// failure leaves `process` alone.
bool Create(const SWCharString& command, const SIArray<SWCharString>& arguments, CSIProcess& process,
            bool inheritHandles, CSIPipeServer* pipe, int reserved, bool asUser = false);
bool Create(const SWCharString& command, const SIArray<SWCharString>& arguments, CSIProcess& process,
            bool inheritHandles, int reserved);
bool Create(const SWCharString& command, const SIArray<SWCharString>& arguments, CSIPipeServer* pipe,
            CSIProcess& process);

// The same with the quoted arguments of `args`, the first of which is its program name.
bool Create(const SWCharString& command, const CParamLineArgs& args, CSIProcess& process, bool inheritHandles,
            int reserved, bool asUser = false);
bool Create(const SWCharString& command, const CParamLineArgs& args, CSIPipeServer* pipe,
            CSIProcess& process);
bool CreateGetPid(const SWCharString& command, const CParamLineArgs& args, DWORD& pid, bool inheritHandles,
                  int reserved);
bool CreateGetPid(const SWCharString& command, const CParamLineArgs& args, CSIPipeServer* pipe, DWORD& pid);

bool KillProcess(DWORD pid);

// A process that may not be looked at counts as alive.
bool IsProcessAlive(DWORD pid);

// Runs `command`, which is looked for along PATH, and waits for it. If it cannot be started, the program
// that `args` names is run instead, hidden; its exit codes above 127 give 255.
std::uint8_t NewProcessSync(const SWCharString& command, const CParamLineArgs& args);

// Runs a line of the command interpreter. If its status is 0, `output` receives its standard output, read
// as UTF-8 or else in the OEM code page. Throws what SFile and SFileSys throw about the temporary file.
std::uint8_t RunAndCapture(const SWCharString& command, SWCharString& output);

void SleepMilliseconds(DWORD milliseconds);
void SleepSeconds(DWORD seconds);

// The text in the native multibyte code page.
SMbcsString ToNarrow(const SWCharString& text);

}  // namespace MorlundS301
