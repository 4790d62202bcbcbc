// Starts and ends logging. While it runs, one manager receives the library's checks and traces and hands
// them to its loggers: the file logger, named "Internal", and the plug-ins.
//
// It is set up by the switches of switches.h and internallogger.h, and by
//
//     -fileLogFilter a.cpp,b.cpp   only these sources trace; with "^" among them, all but these
//     -loggingPluginDir DIRECTORY  the first place to look for plug-ins
//
// Everything here may be called from any thread at any time, also by a logger from within its own calls.
#pragma once

#include "morlund/base/locks.h"
#include "morlund/logging/logger.h"
#include "morlund/logging/switches.h"

namespace MorlundS301 {

// The first call creates the manager; without any arguments it takes them from the registry. A later call
// adds its switches to the earlier ones, and with `force` also replaces the file logger and looks for
// plug-ins again. False, and not to be matched by TermLogging, if memory runs out.
bool InitLogging(const CParamLineArgs& args, bool force);

// With the switches in the variable QVX_LOGGER_ENVIRONMENT. False, like InitLogging, if memory runs out.
bool InitLoggingFromEnvironment();

// Matches one InitLogging. True when logging has ended, and the manager has released its loggers.
bool TermLogging();

class LoggingManager : public CRefCount {
public:
    // Null while logging does not run. A manager that is held past TermLogging is left without loggers.
    static CSmartRefCountPtr<LoggingManager> Get();

    // All false, or 0, without a manager. Only a file filter costs a lock. None throws: IsTraceOn is false
    // when the file filter finds no memory.
    static bool IsAssertOn();
    static bool IsStackDumpOn();
    static bool IsNativeAssertOn();
    static bool IsTraceOutputOn();
    static int GetTraceLevel();
    static bool IsTraceOn(int category, const char* file);

    // False without a manager, when a logger calls from within the same operation, and when the text finds
    // no memory. Neither throws.
    static bool Trace(unsigned category, const SWCharString& text);
    static bool Log(int level, int category, unsigned long messageNumber,
                    const SIArray<SWCharString>& parameters);

    // The configuration as switches, without a program name.
    static SWCharString GetLoggingCommandLine();

    // Replaces a logger of the same name.
    void AddLogger(const SWCharString& name, const LoggerPtr& logger);
    bool RemoveLogger(const SWCharString& name);
    bool RemoveAllLoggers();
    bool FindLogger(const SWCharString& name, LoggerPtr& logger);
    // False, or empty, for a logger that did not start, but for the file logger.
    bool SetLoggerParam(const SWCharString& loggerName, const SWCharString& name, const SWCharString& value);
    SIArray<SWCharString> GetLoggerParamList(const SWCharString& loggerName);

    // Keeps other threads away from the loggers.
    [[nodiscard]] SCriticalSectionLock LockLoggers() { return SCriticalSectionLock(m_loggersLock); }

    // The entries are file names without a directory. Adding and removing tell whether anything changed.
    bool AddFileFilter(const SWCharString& name);
    bool AddFileFilters(const SIArray<SWCharString>& names);
    bool RemoveFileFilter(const SWCharString& name);
    void ClearFileFilter();

    // False when the filter is empty.
    bool GetFileFilter(SIArray<SWCharString>& names);

private:
    friend bool InitLogging(const CParamLineArgs& args, bool force);
    friend bool TermLogging();

    LoggingManager() = default;
    ~LoggingManager() override { ClearFileFilter(); }

    void Configure(const CParamLineArgs& args, bool createLoggers);
    void CreateLoggers(const CParamLineArgs& args);
    void WriteLoggerSettings(CParamLineArgs& args);

    // A logger that did not start is kept, but never called again. The file logger is the one exception: it
    // is the library's own, and it still gives and takes its settings, which tell where it was to write.
    enum class Call { Texts, Settings };
    static bool IsCalled(const ILogger& logger, Call call);
    bool FindLoggerForSettings(const SWCharString& name, LoggerPtr& logger);
    void ForEachCalledLogger(Call what, const auto& call);
    bool SendToLoggers(bool& busy, const auto& send);

    bool PassesFileFilter(const char* file);
    void PublishFilterCount();

    // Guarded by the lock that InitLogging and TermLogging take.
    LoggingSwitches m_switches = LoggingSwitches::Defaults();
    int m_initCount = 0;

    SCriticalSection m_loggersLock;
    SIMap<SWCharString, LoggerPtr> m_loggers;
    SWCharString m_pluginDirectory;
    bool m_tracing = false;
    bool m_logging = false;

    SCriticalSection m_filterLock;
    SISet<SWCharString> m_fileFilter;
    int m_filterCount = 0;
    bool m_filtering = false;
};

}  // namespace MorlundS301
