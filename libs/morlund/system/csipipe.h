// A channel for texts between a parent process and its child, over two anonymous pipes.
//
// A frame is the number of digits of the length, the length, both in hexadecimal, and the bytes: "15hello".
// One thread may read while another writes, and any thread may change the settings for the next read.
#pragma once

#include <windows.h>

#include <atomic>
#include <cstdint>

#include "morlund/base/owner.h"
#include "morlund/text/sstring.h"

namespace MorlundS301 {

// After one of these the channel may be out of step.
struct CSIPipeException {
    enum Code { kTimedOut = 0, kFailure = 2 };

    Code code;
    SWCharString message;
};

class CSIPipe {
public:
    virtual SMbcsString ReadString() = 0;
    virtual void WriteString(const SMbcsString& text) = 0;

    // The time that a whole frame may take to arrive. While it is not enabled, reads wait for ever.
    void SetTimeout(unsigned seconds) { m_timeoutSeconds = seconds; }
    unsigned GetTimeout() const { return m_timeoutSeconds; }
    void SetTimeoutEnabled(bool enabled) { m_timeoutEnabled = enabled; }
    bool IsTimeoutEnabled() const { return m_timeoutEnabled; }

    // Kept for the caller; the channel pays it no heed.
    void SetReservedFlag(bool flag) { m_reservedFlag = flag; }
    bool GetReservedFlag() const { return m_reservedFlag; }

protected:
    CSIPipe(std::uint16_t timeoutSeconds, bool reservedFlag, bool timeoutEnabled)
        : m_timeoutSeconds(timeoutSeconds), m_timeoutEnabled(timeoutEnabled), m_reservedFlag(reservedFlag) {}
    ~CSIPipe() = default;

    SMbcsString ReadFrame(HANDLE pipe) const;
    static void WriteFrame(HANDLE pipe, const SMbcsString& text);

private:
    std::atomic<unsigned> m_timeoutSeconds;
    std::atomic<bool> m_timeoutEnabled;
    std::atomic<bool> m_reservedFlag;
};

// The parent's side, which creates and owns both pipes. The child's ends start out inheritable, the server's
// own ends never are: a child that held one would keep its own pipe from ever breaking.
class CSIPipeServer final : public CSIPipe {
public:
    // Throws CSIPipeException if the pipes cannot be made, or their read ends made to read without waiting.
    CSIPipeServer(std::uint16_t timeoutSeconds, bool reservedFlag, bool timeoutEnabled);

    SMbcsString ReadString() override { return ReadFrame(m_childOutput.readEnd.get()); }
    void WriteString(const SMbcsString& text) override { WriteFrame(m_childInput.writeEnd.get(), text); }

    // The ends to give to the child, as handles or as the texts that CSIPipeClient takes.
    HANDLE GetChildStdIn() const { return m_childInput.readEnd.get(); }
    HANDLE GetChildStdOut() const { return m_childOutput.writeEnd.get(); }
    SWCharString GetChildStdInText() const;
    SWCharString GetChildStdOutText() const;

    // Once the child has its ends, the server lets go of them, so that a child that has ended shows as a
    // broken pipe and not as a silent one. Create does this for a child that it starts on the pipe; a caller
    // that hands the texts to a child calls it once the child has started. The getters then give null, and
    // the texts are empty and reported.
    void CloseChildEnds();

    // Keeps the channel from children that are started later.
    void MakeHandlesNonInheritable();

private:
    static void CloseEnd(HANDLE end);

    using End = Owner<HANDLE, CloseEnd>;
    enum class ServerEnd { Read, Write };

    struct Pipe {
        Pipe(const wchar_t* side, ServerEnd serverEnd);

        End readEnd;
        End writeEnd;
    };

    Pipe m_childOutput{L"server", ServerEnd::Read};
    Pipe m_childInput{L"client", ServerEnd::Write};
};

// The child's side, which only borrows its handles.
class CSIPipeClient final : public CSIPipe {
public:
    // On the standard input and output.
    CSIPipeClient(std::uint16_t timeoutSeconds, bool reservedFlag, bool timeoutEnabled);

    // On two handles that are given in hexadecimal.
    CSIPipeClient(const SWCharString& inputText, const SWCharString& outputText, std::uint16_t timeoutSeconds,
                  bool reservedFlag, bool timeoutEnabled);

    SMbcsString ReadString() override { return ReadFrame(m_input); }
    void WriteString(const SMbcsString& text) override { WriteFrame(m_output, text); }

private:
    HANDLE m_input;
    HANDLE m_output;
};

}  // namespace MorlundS301
