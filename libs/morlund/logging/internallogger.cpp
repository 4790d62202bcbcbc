/*
 * Appends each line to the file of its category, which is opened for that line alone. Initialize
 * settles the start folder, file names, log folder and size limit, and until it has succeeded
 * WriteLine refuses every line. Trace puts the line start and the line break around a text and
 * hands it to WriteLine, which works out the path, has a full file moved to a backup name and
 * writes. Failures to open, move or write end as a false result. The counter for backup names is
 * shared by all loggers of the process.
 */
#include "morlund/logging/internallogger.h"

#include <atomic>
#include <cstdio>
#include <ctime>
#include <new>

#include "morlund/files/sfilesys.h"
#include "morlund/files/ssfilesearch.h"
#include "morlund/logging/filetitle.h"
#include "morlund/logging/loggingregistry.h"
#include "morlund/platform/asctime.h"
#include "morlund/text/neutralstr.h"
#include "morlund/text/sstringconv.h"
#include "morlund/text/sstringhelper.h"
#include "morlund/time/stime.h"

namespace MorlundS301 {
namespace {

constexpr wchar_t kLogFile[] = L"logFile";
constexpr wchar_t kMaxLogFileSize[] = L"maxLogFileSize";
constexpr wchar_t kLoggingPath[] = L"loggingPath";

constexpr wchar_t kHeaderLine[] = L"Timestamp\tProcessID\tThreadID\tMessage\r\n";

constexpr int kAppend = SFile::WRITE_ONLY | SFile::APPEND;
constexpr int kCreate = kAppend | SFile::CREATE | SFile::EXCLUSIVE;
// Between five attempts lie four waits, so a file that stays unavailable holds the caller up for
// at least about 40 milliseconds.
constexpr int kOpenAttempts = 5;
constexpr DWORD kMillisecondsBetweenAttempts = 10;
constexpr int kBackupNamesToTry = 11;

// Runs on for names that turn out to be taken. If _bak1 to _bak11 exist from earlier runs, the
// first move fails, but the next one starts at _bak12.
constinit std::atomic<unsigned> s_nextBackupNumber = 1;

SWCharString DefaultFileName(const SWCharString& programName) {
    // A program tool.exe with process ID 1234 gets a name like tool_20070312_140309_1234.log. The
    // process ID keeps apart two runs that start in the same second.
    SWCharString name = programName.isEmpty() ? L"quorvane" : FileTitle(programName);
    return name << L"_" << SDateTime::Now().Format(L"yyyyMMdd_HHmmss", STimeZone::TZ_UTC()) << L"_"
                << GetCurrentProcessId() << L".log";
}

bool MakeLogDirectory(const SWCharString& path) try {
    // Of a relative path the first directory would be taken for a root, and not be created.
    SFileSys::makeDirectories(filesys::FullPath(path));
    return true;
} catch (const SFileSysException&) {
    std::fprintf(stderr,
                 "WARNING: The internal logger could not be initialized.\n"
                 "         The specified path %s is not accessible or does not exist.\n",
                 SMbcsString(path.getString()).getString());
    return false;
}

// "Mon Mar 12 14:03:09 2007", in UTC.
SWCharString Timestamp() {
    const std::time_t now = std::time(nullptr);
    char text[sizeof "Www Mmm dd hh:mm:ss yyyy"];  // leaves no room for the line feed
    SAscTime(text, sizeof text, std::gmtime(&now));
    return ToWideOrQuestionMark(text);
}

// What a line has before its text.
SWCharString LineStart(int category) {
    SWCharString start;
    // Request lines have columns of their own: date, time, milliseconds since the start of 2000,
    // text. The other categories share the form below, whose first columns are those of
    // kHeaderLine.
    if (category == kTraceRequests) {
        const SDateTime now = SDateTime::Now();
        const STimeSpan sinceYear2000 = now - SDateTime(2000, 1, 1, STimeOfDay(0));
        return start << now.Format(L"yyyy-MM-dd\tHH:mm:ss\t", STimeZone::TZ_Local())
                     << sinceYear2000.TotalMilliseconds() << L"\t";
    }

    start << L"[" << Timestamp() << L"]\t" << GetCurrentProcessId() << L"\t" << GetCurrentThreadId() << L"\t";
    if (category == kTraceWarnings)
        start << L"WARNING\t";
    else if (category == kTraceSdkCalls)
        start << L"SDKREQ\t";
    return start;
}

// Creates a missing file, but exclusively, so that of two writers only one does.
bool OpenLog(SFile& file, const SWCharString& path, int flags) {
    // A missing file takes at least two rounds: appending fails with NotFound, so the next round
    // creates. If another writer was quicker, that fails too, and the round after it appends.
    // Denied access ends the loop at once, since waiting would not help.
    for (int attempt = 1;; ++attempt) {
        try {
            file.open(path, flags, SFile::FULL_PERMISSION, SFile::DENY_NONE);
            return true;
        } catch (const SFileException& failure) {
            if (failure.getReasonCode() == SFileException::Reason::AccessDenied || attempt == kOpenAttempts)
                return false;
            // The writer that was not the first to create the file appends to it.
            flags = failure.getReasonCode() == SFileException::Reason::NotFound ? kCreate : kAppend;
        }
        Sleep(kMillisecondsBetweenAttempts);
    }
}

// False if the file stays, because the names tried are taken or a reader holds it.
bool MoveToBackup(const SWCharString& path) try {
    SWCharString directory, title, extension;
    SStringHelper::SplitPath(path, directory, title, extension);
    for (int tries = 0; tries < kBackupNamesToTry; ++tries) {
        SWCharString backup;
        // The backup stays in the same directory and keeps the extension, so app.req becomes
        // app_bak1.req and the categories do not compete for a name.
        backup << directory << title << L"_bak" << s_nextBackupNumber++ << extension;
        if (!SFileSys::exists(backup)) {
            SFileSys::renameFile(path, backup);
            return true;
        }
    }
    return false;
} catch (const SFileSysException&) {
    return false;
}

// Opens the file that the next line goes to. A full one that cannot be moved away grows on.
bool OpenForNextLine(SFile& file, const SWCharString& path, unsigned maxSize) {
    if (!OpenLog(file, path, kAppend))
        return false;
    // The size is checked before the line is added, so a file may pass the limit by its last line.
    // With a limit of 500000, a file of 499990 bytes still takes a line of 100, and the line after
    // that goes to a new file.
    if (file.size64() < maxSize)
        return true;
    // Closed before the move, so that this handle does not stand in the way of the rename.
    file.close();
    return OpenLog(file, path, MoveToBackup(path) ? kCreate : kAppend);
}

}  // namespace

bool InternalLogger::Initialize(const CParamLineArgs& args) {
    if (m_initialized)
        return true;
    // Must be taken while the current directory is still the one against which MakeLogDirectory
    // resolves a relative path. Otherwise FromStart would later look for the log folder somewhere
    // else.
    m_startFolder = SFileSys::getCurrentDirectory();

    SWCharString generalLog;
    SetFileNames(args.GetValue(kLogFile, generalLog) ? generalLog : DefaultFileName(args.GetProgramName()));

    const SWCharString path = ReadLoggingSetting(args, kLoggingPath, kLoggingPath);
    if (!path.isEmpty())
        SetParam(kLoggingPath, path);

    // A size that is no unsigned number is passed over by SetParam, and the limit stays as it was.
    const SWCharString maxSize = ReadLoggingSetting(args, kMaxLogFileSize, L"MaxLogFileSize");
    if (!maxSize.isEmpty())
        SetParam(kMaxLogFileSize, maxSize);

    // Without a logging path there is no folder to make. After a failure the flag stays false, so
    // a later call goes through all the steps again.
    m_initialized = path.isEmpty() || MakeLogDirectory(path);
    return m_initialized;
}

bool InternalLogger::GetParamList(SIArray<SWCharString>& names) {
    names = {kLogFile, kMaxLogFileSize, kLoggingPath};
    return true;
}

bool InternalLogger::SetParam(const SWCharString& name, const SWCharString& value) {
    if (name == kLogFile) {
        SetFileNames(value);
    } else if (name == kLoggingPath) {
        // No folder is created here. If the new one does not exist, WriteLine returns false until
        // it does.
        m_loggingPath = value;
        SStringHelper::RemoveTrailingSeparator(m_loggingPath, L'\\');
    } else if (unsigned size; name == kMaxLogFileSize && NeutralString::ToUInt(value, size)) {
        m_maxFileSize = size;
    } else {
        return false;
    }
    return true;
}

bool InternalLogger::GetParam(const SWCharString& name, SWCharString& value) {
    // The value is emptied even when the result is false. A logging path that was never set counts
    // as a failure, not as an empty value.
    value.clear();
    if (name == kLogFile)
        value = m_fileNames[kTraceGeneral];
    else if (name == kMaxLogFileSize)
        value = SStringConv::ToString(m_maxFileSize);
    else if (name == kLoggingPath && !m_loggingPath.isEmpty())
        value = m_loggingPath;
    else
        return false;
    return true;
}

void InternalLogger::SetFileNames(const SWCharString& generalLog) {
    SWCharString directory, title, extension;
    SStringHelper::SplitPath(generalLog, directory, title, extension);
    m_fileNames[kTraceGeneral] = generalLog;
    // Only the extension changes: logs\run.txt leads to logs\run.req, logs\run.wrn and
    // logs\run.sdk.
    m_fileNames[kTraceRequests] = directory + title + L".req";
    m_fileNames[kTraceWarnings] = directory + title + L".wrn";
    m_fileNames[kTraceSdkCalls] = directory + title + L".sdk";
}

// The current directory may have changed since the start, when the log folder was made.
SWCharString InternalLogger::FromStart(const SWCharString& path) const {
    // A path like \logs already starts at a root and is left alone. An empty one stays empty,
    // which tells WriteLine that no folder is set.
    if (path.isEmpty() || SFileSys::isAbsolute(path) || path.view().starts_with(L'\\'))
        return path;
    SWCharString full = m_startFolder;
    SSFileSearch::JoinPath(full, path);
    return full;
}

bool InternalLogger::Trace(int category, const SWCharString& text) try {
    // Testing the limit here saves building a line that WriteLine would refuse. WriteLine tests it
    // again because it can also be called directly.
    return m_maxFileSize != 0 && WriteLine(category, LineStart(category) + text + L"\r\n");
} catch (const std::bad_alloc&) {
    return false;
}

bool InternalLogger::WriteLine(int category, const SWCharString& line) try {
    // With no room at all, every line would move an empty log to a backup.
    if (!m_initialized || !IsTraceCategory(category) || m_fileNames[category].isEmpty() || m_maxFileSize == 0)
        return false;
    const SWCharString folder = FromStart(m_loggingPath);
    if (!folder.isEmpty() && !SFileSys::exists(folder))
        return false;

    SWCharString path = folder;
    SStringHelper::AddTrailingChar(path, L'\\');
    // With a folder the path is complete by now and comes back unchanged. The call matters when no
    // folder is set and the file name alone has to lead from the start folder.
    path = FromStart(path + m_fileNames[category]);

    SFile file;
    if (!OpenForNextLine(file, path, m_maxFileSize))
        return false;
    // A new file is empty, also the one begun after a move to a backup, so each general log starts
    // with the column names.
    if (category == kTraceGeneral && file.size64() == 0)
        file.write(kHeaderLine);
    file.write(line);
    return true;
} catch (const SFileException&) {
    return false;
} catch (const std::bad_alloc&) {
    return false;
}

}  // namespace MorlundS301
