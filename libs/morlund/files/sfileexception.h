// What SFile throws.
#pragma once

#include "morlund/text/sstring.h"

namespace MorlundS301 {

class SFileException {
public:
    enum class Type { Open = 0, Read = 1, Write = 2, Flush = 3, Seek = 4, Lock = 5 };
    enum class Reason { AccessDenied = 0, NotFound = 1, NotOpen = 2, OutOfMemory = 3, Other = 5 };

    SFileException(Type type, int errorNumber, const SWCharString& fileName, Reason reason,
                   const SWCharString& reasonText, const SWCharString& sourceText = {});

    // For a call of the run-time that failed with this errno.
    SFileException(Type type, int errorNumber, const SWCharString& fileName);

    virtual ~SFileException() = default;

    virtual SWCharString getMessage() const;

    // The message, a colon and the source text.
    virtual SWCharString getFullMessage() const;

    Type getType() const { return m_type; }
    Reason getReasonCode() const { return m_reason; }

    // 0 if the run-time had no part in the failure.
    int getErrorNumber() const { return m_errorNumber; }

private:
    Type m_type;
    SWCharString m_fileName;
    SWCharString m_reasonText;
    SWCharString m_sourceText;
    Reason m_reason;
    int m_errorNumber;
};

}  // namespace MorlundS301
