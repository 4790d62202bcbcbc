#include "morlund/files/sfileexception.h"

#include <cerrno>

#include "morlund/platform/errortext.h"
#include "morlund/text/messageformatter.h"

namespace MorlundS301 {
namespace {

using Type = SFileException::Type;
using Reason = SFileException::Reason;

Reason ReasonOf(int errorNumber) {
    switch (errorNumber) {
    case EACCES:
        return Reason::AccessDenied;
    case ENOENT:
        return Reason::NotFound;
    case ENOMEM:
        return Reason::OutOfMemory;
    default:
        return Reason::Other;
    }
}

const wchar_t* PatternOf(Type type) {
    switch (type) {
    case Type::Open:
        return L"Failed to open the file %1.  Reason: %2";
    case Type::Read:
        return L"Fail to read file %1.  Reason given: %2";
    case Type::Write:
        return L"Fail to write file %1.  Reason given: %2";
    case Type::Flush:
        return L"Fail to flush file %1.  Reason given: %2.  File may not be completely written to disk.";
    case Type::Lock:
        return L"Fail to lock bytes of file %1.  Reason given: %2";
    default:
        return L"Unknown error (exception).  ";
    }
}

}  // namespace

SFileException::SFileException(Type type, int errorNumber, const SWCharString& fileName, Reason reason,
                               const SWCharString& reasonText, const SWCharString& sourceText)
    : m_type(type),
      m_fileName(fileName),
      m_reasonText(reasonText),
      m_sourceText(sourceText),
      m_reason(reason),
      m_errorNumber(errorNumber) {}

SFileException::SFileException(Type type, int errorNumber, const SWCharString& fileName)
    : SFileException(type, errorNumber, fileName, ReasonOf(errorNumber), ErrnoText(errorNumber)) {}

SWCharString SFileException::getMessage() const {
    return (SMessageFormatter(PatternOf(m_type)) << m_fileName << m_reasonText).Format();
}

SWCharString SFileException::getFullMessage() const {
    return getMessage() + L":" + m_sourceText;
}

}  // namespace MorlundS301
