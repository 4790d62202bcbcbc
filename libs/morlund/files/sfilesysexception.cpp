#include "morlund/files/sfilesysexception.h"

#include <cerrno>

#include "morlund/files/sfilesys.h"
#include "morlund/text/messageformatter.h"

namespace MorlundS301 {
namespace {

using Type = SFileSysException::Type;
using Reason = SFileSysException::Reason;

const wchar_t* PatternOf(Type type) {
    switch (type) {
    case Type::OutOfMemory:
        return L"System is out of memory.";
    case Type::MakeDirectory:
        return L"Fail to create directory structure in file system operation on file %1.  Reason given: %2";
    case Type::NotFound:
        return L"File not found";
    case Type::GetAttributes:
        return L"Fail to get file attributes from operating system in file system operation on file %1.  "
               L"Reason given: %2";
    case Type::Remove:
    case Type::RemoveContent:
        return L"Failed to remove the file %1 in a file system operation. "
               L"Please check access rights or for a sharing violation.  Reason: %2";
    case Type::Copy:
        return L"Failed to copy the file %1 to %2 in file system operation. "
               L"Please check access rights. Reason given: %3";
    case Type::MissingDirectory:
        return L"The file %1 does not exist.  File system operation failed. Reason give: %2";
    case Type::Status:
        return L"Fail to get status of file from operating system in file system operation on file %1.  "
               L"Reason given: %2";
    case Type::SetAttributes:
        return L"Fail to set file attributes in file system operation on file %1.  Reason given: %2";
    case Type::Size:
        return L"Failed to determine the size of the file %1 in file system operation. Reason: %2";
    case Type::UniqueName:
        return L"Failed to generate a unique filename in dir %1. Reason: %2";
    case Type::DiskStatistics:
        return L"Failed to retrieve disk statistics from %1. Reason: %2";
    case Type::Rename:
        return L"Failed to rename %1 to %2. Reason: %3";
    case Type::SetCurrentDir:
        return L"Failed to set current directory to %1.  Reason: %2";
    case Type::Ownership:
        return L"Failed to change ownership to %1.  Reason: %2";
    default:
        return L"Unknown error in file system operation on file %1. Reason: %2";
    }
}

}  // namespace

SFileSysException::SFileSysException(Type type, Reason reasonCode, const SWCharString& fileName,
                                     const SWCharString& reasonText, const SWCharString& secondFileName,
                                     const SWCharString& functionName)
    : m_type(type),
      m_reasonText(reasonText),
      m_fileName(fileName),
      m_secondFileName(secondFileName),
      m_functionName(functionName),
      m_reasonCode(reasonCode) {}

SWCharString SFileSysException::getMessage() const {
    SMessageFormatter message(PatternOf(m_type));
    message << m_fileName;
    if (m_type == Type::Copy || m_type == Type::Rename)
        message << m_secondFileName;
    return (message << m_reasonText).Format();
}

SWCharString SFileSysException::getFullMessage() const {
    return getMessage() + L"," + m_functionName;
}

Reason SFileSys::ErrnoToReason(int errorNumber) {
    switch (errorNumber) {
    case ENOMEM:
        return Reason::OutOfMemory;
    case ENOENT:
        return Reason::NotFound;
    case EINVAL:
    case ENAMETOOLONG:
        return Reason::InvalidPath;
    case EPERM:
    case EACCES:
        return Reason::AccessDenied;
    case ENOSPC:
        return Reason::DiskFull;
    case EEXIST:
        return Reason::AlreadyExists;
    default:
        return Reason::Other;
    }
}

Reason SFileSys::Win32ErrorToReason(DWORD code) {
    switch (code) {
    case ERROR_NOT_ENOUGH_QUOTA:
        return Reason::OutOfMemory;
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_NO_MORE_FILES:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
    case ERROR_BAD_PATHNAME:
    case ERROR_FILENAME_EXCED_RANGE:
        return Reason::NotFound;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
        return Reason::AccessDenied;
    case ERROR_DISK_FULL:
        return Reason::DiskFull;
    default:
        return Reason::Other;
    }
}

}  // namespace MorlundS301
