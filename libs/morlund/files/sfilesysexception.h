// What the functions of SFileSys throw.
#pragma once

#include "morlund/text/sstring.h"

namespace MorlundS301 {

class SFileSysException {
public:
    // What was attempted; selects the message.
    enum class Type {
        OutOfMemory = 0,
        MakeDirectory = 1,
        NotFound = 2,
        GetAttributes = 3,
        Remove = 4,
        Copy = 5,
        MissingDirectory = 6,
        Status = 7,
        RemoveContent = 8,
        SetAttributes = 9,
        Size = 10,
        UniqueName = 11,
        DiskStatistics = 12,
        Rename = 13,
        GetCurrentDir = 14,
        SetCurrentDir = 15,
        Ownership = 16,
    };

    // Why it failed.
    enum class Reason {
        OutOfMemory = 0,
        NotFound = 1,
        InvalidPath = 2,
        TooLarge = 3,
        AccessDenied = 4,
        TempPathTooLong = 5,
        DiskFull = 6,
        AlreadyExists = 7,
        Other = 8,
    };

    SFileSysException(Type type, Reason reasonCode, const SWCharString& fileName,
                      const SWCharString& reasonText, const SWCharString& secondFileName,
                      const SWCharString& functionName);
    virtual ~SFileSysException() = default;

    virtual SWCharString getMessage() const;

    // The message, a comma and the name of the function that failed.
    virtual SWCharString getFullMessage() const;

    Type getType() const { return m_type; }
    Reason getReasonCode() const { return m_reasonCode; }
    const SWCharString& getReasonText() const { return m_reasonText; }

private:
    Type m_type;
    SWCharString m_reasonText;
    SWCharString m_fileName;
    SWCharString m_secondFileName;
    SWCharString m_functionName;
    Reason m_reasonCode;
};

}  // namespace MorlundS301
