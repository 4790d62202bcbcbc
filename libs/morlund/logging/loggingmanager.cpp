#include "morlund/logging/loggingmanager.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <new>
#include <optional>
#include <utility>

#include "morlund/logging/commalist.h"
#include "morlund/logging/internallogger.h"
#include "morlund/logging/loggingdll.h"
#include "morlund/logging/loggingregistry.h"
#include "morlund/logging/stackwalker.h"
#include "morlund/platform/splat.h"
#include "morlund/text/sstringconv.h"
#include "morlund/text/sstringhelper.h"

namespace MorlundS301 {
namespace {

constexpr wchar_t kInternalLoggerName[] = L"Internal";
constexpr wchar_t kFileFilterSwitch[] = L"fileLogFilter";
constexpr wchar_t kPluginDirectorySwitch[] = L"loggingPluginDir";
constexpr wchar_t kExclusionMarker[] = L"^";

// What a text of each category begins with in the general trace.
constexpr const wchar_t* kGeneralTracePrefixes[kTraceCategoryCount] = {L"", L"REQUEST: ", L"WARNING: ",
                                                                       L"SDKREQ: "};

// Serializes InitLogging and TermLogging.
SCriticalSection s_creationLock;

// The running manager, with a reference of its own. Whoever else uses it takes another under the spin lock,
// so that TermLogging cannot destroy it meanwhile.
SSpinLock s_managerLock;
constinit LoggingManager* s_manager = nullptr;

// What check and trace sites ask is kept outside the manager, where it needs neither reference nor lock.
constinit std::atomic<LoggingSwitches> s_switches;
constinit std::atomic<int> s_filterCount = 0;
static_assert(s_switches.is_always_lock_free);

// The code that makes a report may have yet to read the error that caused it.
class ErrorCodeKeeper {
public:
    ~ErrorCodeKeeper() {
        errno = m_errno;
        SetLastError(m_lastError);
    }

private:
    DWORD m_lastError = GetLastError();
    int m_errno = errno;
};

class ManagerSink final : public ReportSink {
    bool IsAssertOn() override { return LoggingManager::IsAssertOn(); }
    bool IsTraceOn(int category, const char* file) override {
        return LoggingManager::IsTraceOn(category, file);
    }

    // Neither throws: a report that finds no memory is lost.
    void Write(int category, const wchar_t* text) override try {
        const ErrorCodeKeeper errorCodes;
        LoggingManager::Trace(category, text);
    } catch (const std::bad_alloc&) {
    }

    void AfterAssertion() override try {
        if (!LoggingManager::IsStackDumpOn())
            return;
        const ErrorCodeKeeper errorCodes;
        SWCharString dump = L"Stack Dump:";
        CStackWalker().DumpCurrentThread(dump, 1);
        LoggingManager::Trace(kTraceGeneral, dump);
    } catch (const std::bad_alloc&) {
    }
};

constinit ManagerSink s_sink;

// Makes `manager`, or none, the running one.
void Publish(CSmartRefCountPtr<LoggingManager> manager, LoggingSwitches switches) {
    if (manager)
        manager->AddRef();
    CSmartRefCountPtr<LoggingManager> previous;
    {
        const SSpinLockGuard lock(s_managerLock);
        previous = std::exchange(s_manager, manager.get());
    }
    s_switches = switches;
    SetReportSink(manager ? &s_sink : nullptr);
}

// Marks an operation as under way, so that a nested call of it can be refused.
class BusyScope {
public:
    explicit BusyScope(bool& busy) : m_busy(busy) { m_busy = true; }
    ~BusyScope() { m_busy = false; }

private:
    bool& m_busy;
};

bool HasArguments(const CParamLineArgs& args) {
    return !args.GetCommandLine().isEmpty();
}

SWCharString DescribeLogCall(int level, int category, unsigned long messageNumber,
                             const SIArray<SWCharString>& parameters) {
    SWCharString text;
    text << L"Log: level=" << level << L" cat=" << category << L" msg=" << messageNumber;
    for (const SWCharString& parameter : parameters)
        text << L" p=" << parameter;
    return text;
}

}  // namespace

// A logger may start or end logging from within a call, that is with its manager's loggers lock held. So the
// two locks are taken in one order: InitLogging takes the running manager's loggers lock before the creation
// lock, and TermLogging never holds both. A new manager's lock is known to no other thread yet.
bool InitLogging(const CParamLineArgs& args, bool force) try {
    for (;;) {
        const CSmartRefCountPtr<LoggingManager> running = LoggingManager::Get();
        std::optional<SCriticalSectionLock> loggersLock;
        if (running)
            loggersLock.emplace(running->m_loggersLock);
        const SCriticalSectionLock lock(s_creationLock);
        // Else it has ended, or another has begun, meanwhile.
        if (LoggingManager::Get().get() != running.get())
            continue;

        CSmartRefCountPtr<LoggingManager> manager = running;
        if (!manager) {
            manager = new LoggingManager;
            manager->Configure(HasArguments(args) ? args : CParamLineArgs(ReadLoggingRegistry(L"CmdLine")),
                               true);
        } else if (HasArguments(args)) {
            manager->Configure(args, force);
        }
        ++manager->m_initCount;
        Publish(manager, manager->m_switches);
        return true;
    }
} catch (const std::bad_alloc&) {
    return false;
}

bool InitLoggingFromEnvironment() try {
    // A copy that finds no memory would read as a variable that is not set.
    const wchar_t* const switches = _wgetenv(L"QVX_LOGGER_ENVIRONMENT");
    const bool isSet = switches && *switches;
    return InitLogging(isSet ? CParamLineArgs(L"quorvane " + SWCharString(switches)) : CParamLineArgs(),
                       false);
} catch (const std::bad_alloc&) {
    return false;
}

bool TermLogging() {
    CSmartRefCountPtr<LoggingManager> manager;
    {
        const SCriticalSectionLock lock(s_creationLock);
        manager = LoggingManager::Get();
        if (!manager || --manager->m_initCount > 0)
            return false;
        Publish({}, {});
    }
    // Another thread may still hold the manager, but no logger is to be called once this function returns.
    manager->RemoveAllLoggers();
    return true;
}

CSmartRefCountPtr<LoggingManager> LoggingManager::Get() {
    const SSpinLockGuard lock(s_managerLock);
    if (s_manager)
        s_manager->AddRef();
    return CSmartRefCountPtr(s_manager);
}

// Configuration

// A start that fails does not count, and nor do the flags and categories of its switches. What it has added
// to the file filter, and the loggers that it has made, stay.
void LoggingManager::Configure(const CParamLineArgs& args, bool createLoggers) {
    LoggingSwitches switches = m_switches;
    if (HasArguments(args))
        switches.ReadFrom(args);
    if (SWCharString names; args.GetValue(kFileFilterSwitch, names))
        AddFileFilters(SplitAtCommas(names));
    if (createLoggers)
        CreateLoggers(args);
    m_switches = switches;
}

void LoggingManager::CreateLoggers(const CParamLineArgs& args) {
    const LoggerPtr fileLogger(new InternalLogger);
    fileLogger->Initialize(args);
    AddLogger(kInternalLoggerName, fileLogger);
    if (SPlat::IsWin9x())
        return;

    const auto lock = LockLoggers();
    SWCharString directory = ReadLoggingSetting(args, kPluginDirectorySwitch, kPluginDirectorySwitch);
    if (!directory.isEmpty()) {
        SStringHelper::RemoveTrailingSeparator(directory, L'\\');
        m_pluginDirectory = directory;
    }
    LoadPlugins(*this, m_pluginDirectory, args);
}

SWCharString LoggingManager::GetLoggingCommandLine() {
    const CSmartRefCountPtr<LoggingManager> manager = Get();
    if (!manager)
        return {};

    CParamLineArgs args;
    s_switches.load().WriteTo(args);
    manager->WriteLoggerSettings(args);
    if (SIArray<SWCharString> names; manager->GetFileFilter(names))
        args.SetSwitch(kFileFilterSwitch, JoinWithCommas(names));
    return args.GetCommandLine();
}

void LoggingManager::WriteLoggerSettings(CParamLineArgs& args) {
    const auto lock = LockLoggers();
    if (!m_pluginDirectory.isEmpty())
        args.SetSwitch(kPluginDirectorySwitch, m_pluginDirectory);

    ForEachCalledLogger(Call::Settings, [&](ILogger& logger) {
        SIArray<SWCharString> names;
        logger.GetParamList(names);
        for (const SWCharString& name : names) {
            if (SWCharString value; logger.GetParam(name, value))
                args.SetSwitch(name, value);
        }
    });
}

// Queries

bool LoggingManager::IsAssertOn() {
    return s_switches.load().assertions;
}

bool LoggingManager::IsStackDumpOn() {
    return s_switches.load().stackDump;
}

bool LoggingManager::IsNativeAssertOn() {
    return s_switches.load().nativeAssertions;
}

bool LoggingManager::IsTraceOutputOn() {
    return s_switches.load().traceOutput;
}

int LoggingManager::GetTraceLevel() {
    return s_switches.load().traceLevel;
}

// The file filter needs the file's name as a text. Without memory for it the trace could not be made either.
bool LoggingManager::IsTraceOn(int category, const char* file) try {
    if (!s_switches.load().IsTraceOn(category))
        return false;
    if (s_filterCount == 0)
        return true;
    const CSmartRefCountPtr<LoggingManager> manager = Get();
    return manager && manager->PassesFileFilter(file);
} catch (const std::bad_alloc&) {
    return false;
}

// Sending

// A logger may add and remove loggers, itself among them, while it is called. So the walk keeps the name
// that it has reached and a reference to the logger, never a place in the map, and copies no map.
void LoggingManager::ForEachCalledLogger(Call what, const auto& call) {
    const auto lock = LockLoggers();
    const auto firstAfter = [this](const SWCharString& name) {
        return std::upper_bound(m_loggers.begin(), m_loggers.end(), name,
                                [](const SWCharString& key, const auto& entry) { return key < entry.first; });
    };
    for (auto entry = m_loggers.begin(); entry != m_loggers.end();) {
        const SWCharString name = entry->first;
        if (const LoggerPtr logger = entry->second; IsCalled(*logger, what))
            call(*logger);
        entry = firstAfter(name);
    }
}

bool LoggingManager::SendToLoggers(bool& busy, const auto& send) {
    const auto lock = LockLoggers();
    if (busy)
        return false;
    const BusyScope scope(busy);
    ForEachCalledLogger(Call::Texts, send);
    return true;
}

// A trace never throws: one whose text finds no memory is lost. The texts are made before the walk, which
// itself needs no memory.
bool LoggingManager::Trace(unsigned category, const SWCharString& text) try {
    const LoggingSwitches switches = s_switches;
    const CSmartRefCountPtr<LoggingManager> manager = Get();
    if (!manager)
        return false;

    // Assertion reports come as general texts, and need no trace switch.
    const bool toOwnCategory = category == kTraceGeneral || switches.Has(category);
    const bool toGeneralTrace =
        category != kTraceGeneral && IsTraceCategory(category) && switches.Has(kTraceGeneral);
    const SWCharString generalText = toGeneralTrace ? kGeneralTracePrefixes[category] + text : SWCharString();
    return manager->SendToLoggers(manager->m_tracing, [&](ILogger& logger) {
        if (toOwnCategory)
            logger.Trace(category, text);
        if (toGeneralTrace)
            logger.Trace(kTraceGeneral, generalText);
    });
} catch (const std::bad_alloc&) {
    return false;
}

bool LoggingManager::Log(int level, int category, unsigned long messageNumber,
                         const SIArray<SWCharString>& parameters) try {
    const LoggingSwitches switches = s_switches;
    const CSmartRefCountPtr<LoggingManager> manager = Get();
    if (!manager)
        return false;

    const bool toGeneralTrace = switches.Has(kTraceGeneral);
    const SWCharString generalText =
        toGeneralTrace ? DescribeLogCall(level, category, messageNumber, parameters) : SWCharString();
    return manager->SendToLoggers(manager->m_logging, [&](ILogger& logger) {
        logger.Log(level, category, messageNumber, parameters);
        if (toGeneralTrace)
            logger.Trace(kTraceGeneral, generalText);
    });
} catch (const std::bad_alloc&) {
    return false;
}

// Loggers

void LoggingManager::AddLogger(const SWCharString& name, const LoggerPtr& logger) {
    const auto lock = LockLoggers();
    m_loggers.SetAt(name, logger);
}

bool LoggingManager::RemoveLogger(const SWCharString& name) {
    const auto lock = LockLoggers();
    // Its last reference goes once the map is in order again, for a logger may trace as it is destroyed.
    LoggerPtr removed;
    return m_loggers.Lookup(name, removed) && m_loggers.RemoveKey(name);
}

bool LoggingManager::RemoveAllLoggers() {
    const auto lock = LockLoggers();
    const SIMap<SWCharString, LoggerPtr> removed = std::exchange(m_loggers, {});
    return true;
}

bool LoggingManager::FindLogger(const SWCharString& name, LoggerPtr& logger) {
    const auto lock = LockLoggers();
    return m_loggers.Lookup(name, logger);
}

bool LoggingManager::IsCalled(const ILogger& logger, Call call) {
    return logger.IsInitialized() || (call == Call::Settings && dynamic_cast<const InternalLogger*>(&logger));
}

bool LoggingManager::FindLoggerForSettings(const SWCharString& name, LoggerPtr& logger) {
    return FindLogger(name, logger) && IsCalled(*logger, Call::Settings);
}

bool LoggingManager::SetLoggerParam(const SWCharString& loggerName, const SWCharString& name,
                                    const SWCharString& value) {
    const auto lock = LockLoggers();
    LoggerPtr logger;
    return FindLoggerForSettings(loggerName, logger) && logger->SetParam(name, value);
}

SIArray<SWCharString> LoggingManager::GetLoggerParamList(const SWCharString& loggerName) {
    const auto lock = LockLoggers();
    SIArray<SWCharString> names;
    if (LoggerPtr logger; FindLoggerForSettings(loggerName, logger))
        logger->GetParamList(names);
    return names;
}

// The file filter

bool LoggingManager::AddFileFilter(const SWCharString& name) {
    const SCriticalSectionLock lock(m_filterLock);
    const bool added = m_fileFilter.Add(name);
    PublishFilterCount();
    return added;
}

bool LoggingManager::AddFileFilters(const SIArray<SWCharString>& names) {
    const SCriticalSectionLock lock(m_filterLock);
    for (const SWCharString& name : names)
        AddFileFilter(name);
    return true;
}

bool LoggingManager::RemoveFileFilter(const SWCharString& name) {
    const SCriticalSectionLock lock(m_filterLock);
    const bool removed = m_fileFilter.RemoveKey(name);
    PublishFilterCount();
    return removed;
}

void LoggingManager::ClearFileFilter() {
    const SCriticalSectionLock lock(m_filterLock);
    m_fileFilter.RemoveAll();
    PublishFilterCount();
}

bool LoggingManager::GetFileFilter(SIArray<SWCharString>& names) {
    const SCriticalSectionLock lock(m_filterLock);
    names.RemoveAll();
    for (const SWCharString& name : m_fileFilter)
        names.Add(name);
    return !names.IsEmpty();
}

// By the difference, so that a manager that has ended cannot hide the entries of the one that runs.
void LoggingManager::PublishFilterCount() {
    const int count = m_fileFilter.GetCount();
    s_filterCount += count - std::exchange(m_filterCount, count);
}

bool LoggingManager::PassesFileFilter(const char* file) {
    const SCriticalSectionLock lock(m_filterLock);
    if (m_filtering)
        return false;
    const BusyScope scope(m_filtering);
    if (m_fileFilter.IsEmpty())
        return true;

    SWCharString directory, title, extension;
    SStringHelper::SplitPath(ToWideOrQuestionMark(file), directory, title, extension);
    return m_fileFilter.Lookup(title + extension) != m_fileFilter.Lookup(kExclusionMarker);
}

}  // namespace MorlundS301
