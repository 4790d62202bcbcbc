#include "morlund/system/csipipe.h"

#include <cerrno>
#include <string_view>

#include "morlund/platform/errortext.h"
#include "morlund/system/stimer.h"
#include "morlund/text/neutralstr.h"
#include "morlund/text/trace.h"

namespace MorlundS301 {
namespace {

constexpr unsigned kMaxLength = 0x7FFFFFFE;
constexpr unsigned kMaxLengthDigits = 8;
constexpr DWORD kPipeBufferBytes = 4096;
constexpr DWORD kPollMilliseconds = 10;

[[noreturn]] void Fail(const SWCharString& message) {
    MORLUND_TRACE(kTraceGeneral, message + L"\n");
    throw CSIPipeException{CSIPipeException::kFailure, message};
}

[[noreturn]] void FailReading(CSIPipeException::Code code) {
    const wchar_t* outcome = code == CSIPipeException::kTimedOut ? L"timed out" : L"failed";
    const SWCharString reason = ErrnoText(errno);
    MORLUND_TRACE(kTraceGeneral, FormatString("PipeListener: ReadString(1) %s: %s\n", outcome, reason));
    throw CSIPipeException{code, FormatString("PipeListener: %s reading from pipe: %s", outcome, reason)};
}

// The pipe does not block, so it is polled.
SMbcsString ReadBytes(HANDLE pipe, unsigned count, const STimer& timer) {
    SMbcsString bytes;
    char* next = bytes.extend(count);
    for (DWORD missing = count; missing > 0;) {
        DWORD read = 0;
        if (!ReadFile(pipe, next, missing, &read, nullptr) && GetLastError() != ERROR_NO_DATA) {
            errno = EIO;
            FailReading(CSIPipeException::kFailure);
        }
        if (read == 0 && timer.IsTimedOut())
            FailReading(CSIPipeException::kTimedOut);

        next += read;
        missing -= read;
        if (missing > 0)
            Sleep(kPollMilliseconds);
    }
    return bytes;
}

unsigned ReadNumber(HANDLE pipe, unsigned digits, unsigned maximum, const STimer& timer) {
    const SMbcsString text = ReadBytes(pipe, digits, timer);
    unsigned number = 0;
    if (text.isEmpty() || !NeutralString::ToUInt(text, number, kHexadecimal) || number > maximum)
        throw CSIPipeException{CSIPipeException::kFailure, {}};
    return number;
}

void WriteBytes(HANDLE pipe, std::string_view bytes) {
    DWORD written = 0;
    if (!WriteFile(pipe, bytes.data(), bytes.size(), &written, nullptr) || written != bytes.size())
        Fail(L"CSIPipe::WriteString(): failed writing to pipe: " + ErrnoText(errno));
}

void ReportHandleFailure() {
    MORLUND_REPORT("0 == closeRetVal", ErrnoText(errno));
}

// A child given the text of an end that the server has let go of would have no channel.
SWCharString ChildEndText(HANDLE end) {
    if (!MORLUND_CHECK(end, "The pipe's ends for the child have been given away."))
        return {};
    return SStringConv::ToHexString(HandleToLong(end));
}

HANDLE ParseHandle(const SWCharString& text) {
    std::uint64_t value;
    if (NeutralString::ToUInt64(text, value, kHexadecimal))
        return reinterpret_cast<HANDLE>(static_cast<std::uintptr_t>(value));
    MORLUND_REPORT("b");
    return INVALID_HANDLE_VALUE;
}

}  // namespace

SMbcsString CSIPipe::ReadFrame(HANDLE pipe) const {
    const STimer timer(std::uint64_t{GetTimeout()} * 1000, IsTimeoutEnabled());
    const unsigned digits = ReadNumber(pipe, 1, kMaxLengthDigits, timer);
    const unsigned length = ReadNumber(pipe, digits, kMaxLength, timer);
    if (length == 0)
        MORLUND_TRACE(kTraceGeneral, L"PipeListener: ReadString(1) numberOfChars is zero?\n");
    return ReadBytes(pipe, length, timer);
}

void CSIPipe::WriteFrame(HANDLE pipe, const SMbcsString& text) {
    const std::string_view payload = text.view();
    if (payload.size() > kMaxLength)
        throw CSIPipeException{CSIPipeException::kFailure, L"CSIPipe::WriteString(): string is too large"};

    char length[kMaxIntegerText];
    char digits[kMaxIntegerText];
    WriteDigits(digits, WriteDigits(length, payload.size(), kHexadecimal), kHexadecimal);
    WriteBytes(pipe, digits);
    WriteBytes(pipe, length);
    WriteBytes(pipe, payload);
}

CSIPipeServer::Pipe::Pipe(const wchar_t* side, ServerEnd serverEnd) {
    SECURITY_ATTRIBUTES inheritable{sizeof inheritable, nullptr, TRUE};
    HANDLE read, write;
    if (!CreatePipe(&read, &write, &inheritable, kPipeBufferBytes))
        Fail(FormatString("System call 'CreatePipe()' failed (%s). Errno is %s", side, ErrnoText(errno)));
    readEnd.reset(read);
    writeEnd.reset(write);

    if (!SetHandleInformation(serverEnd == ServerEnd::Read ? read : write, HANDLE_FLAG_INHERIT, 0))
        ReportHandleFailure();
    // A read end that blocks would wait for ever, whatever the timeout.
    DWORD mode = PIPE_NOWAIT;
    if (!SetNamedPipeHandleState(read, &mode, nullptr, nullptr))
        Fail(FormatString("System call 'SetNamedPipeHandleState()' failed (%s). Errno is %s", side,
                          ErrnoText(errno)));
}

CSIPipeServer::CSIPipeServer(std::uint16_t timeoutSeconds, bool reservedFlag, bool timeoutEnabled)
    : CSIPipe(timeoutSeconds, reservedFlag, timeoutEnabled) {}

void CSIPipeServer::CloseEnd(HANDLE end) {
    if (!CloseHandle(end))
        ReportHandleFailure();
}

SWCharString CSIPipeServer::GetChildStdInText() const {
    return ChildEndText(GetChildStdIn());
}

SWCharString CSIPipeServer::GetChildStdOutText() const {
    return ChildEndText(GetChildStdOut());
}

void CSIPipeServer::CloseChildEnds() {
    m_childOutput.writeEnd.reset();
    m_childInput.readEnd.reset();
}

void CSIPipeServer::MakeHandlesNonInheritable() {
    for (const Pipe* pipe : {&m_childOutput, &m_childInput}) {
        for (HANDLE end : {pipe->readEnd.get(), pipe->writeEnd.get()}) {
            if (end && !SetHandleInformation(end, HANDLE_FLAG_INHERIT, 0))
                ReportHandleFailure();
        }
    }
}

CSIPipeClient::CSIPipeClient(std::uint16_t timeoutSeconds, bool reservedFlag, bool timeoutEnabled)
    : CSIPipe(timeoutSeconds, reservedFlag, timeoutEnabled),
      m_input(GetStdHandle(STD_INPUT_HANDLE)),
      m_output(GetStdHandle(STD_OUTPUT_HANDLE)) {}

CSIPipeClient::CSIPipeClient(const SWCharString& inputText, const SWCharString& outputText,
                             std::uint16_t timeoutSeconds, bool reservedFlag, bool timeoutEnabled)
    : CSIPipe(timeoutSeconds, reservedFlag, timeoutEnabled),
      m_input(ParseHandle(inputText)),
      m_output(ParseHandle(outputText)) {}

}  // namespace MorlundS301
