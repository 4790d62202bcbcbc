#include "morlund/logging/loggingmanager.h"

#include <array>
#include <atomic>
#include <functional>
#include <thread>

#include "logging_fixture.h"
#include "morlund/text/trace.h"
#include "support/latch.h"
#include "support/no_memory.h"

using namespace MorlundS301;

namespace {

using Lines = std::vector<std::wstring>;

// Hands each call to a function, as a line of text. With a setting it has one parameter, which is "on".
class ListeningLogger : public ILogger {
public:
    using Listener = std::function<void(const std::wstring& call)>;

    explicit ListeningLogger(Listener listener, std::wstring setting = {})
        : m_listener(std::move(listener)), m_setting(std::move(setting)) {}

    bool Load(const SWCharString&) override { return true; }
    bool Initialize(const CParamLineArgs&) override { return true; }
    bool IsInitialized() const override { return true; }
    bool SetParam(const SWCharString&, const SWCharString&) override { return false; }

    bool GetParamList(SIArray<SWCharString>& names) override {
        if (!m_setting.empty())
            names = {m_setting.c_str()};
        return !m_setting.empty();
    }

    bool GetParam(const SWCharString& name, SWCharString& value) override {
        m_listener(L"GetParam " + Text(name));
        value = L"on";
        return true;
    }

    bool Trace(int category, const SWCharString& text) override {
        m_listener(std::to_wstring(category) + L" " + Text(text));
        return true;
    }

    bool Log(int, int, unsigned long messageNumber, const SIArray<SWCharString>&) override {
        m_listener(L"message " + std::to_wstring(messageNumber));
        return true;
    }

private:
    Listener m_listener;
    std::wstring m_setting;
};

// Counts its calls, and needs no memory to do so.
class CountingLogger : public ILogger {
public:
    bool Load(const SWCharString&) override { return true; }
    bool Initialize(const CParamLineArgs&) override { return true; }
    bool IsInitialized() const override { return true; }
    bool GetParamList(SIArray<SWCharString>&) override { return false; }
    bool SetParam(const SWCharString&, const SWCharString&) override { return false; }
    bool GetParam(const SWCharString&, SWCharString&) override { return false; }

    bool Trace(int, const SWCharString&) override { return ++calls; }
    bool Log(int, int, unsigned long, const SIArray<SWCharString>&) override { return ++calls; }

    int calls = 0;
};

class Logging : public LoggingFixture {
protected:
    static void Listen(const wchar_t* name, ListeningLogger::Listener listener, std::wstring setting = {}) {
        LoggingManager::Get()->AddLogger(
            name, LoggerPtr(new ListeningLogger(std::move(listener), std::move(setting))));
    }

    // Starts afresh, and collects what the loggers receive in `m_calls`.
    void Restart(const SWCharString& switches) {
        StopLogging();
        StartLogging(switches);
        m_calls.clear();
        Listen(L"listener", [this](const std::wstring& call) { m_calls.push_back(call); });
    }

    // The trace categories that are on, the level, and a word for each other switch that is on.
    static std::string State() {
        std::string state;
        for (int category = -1; category <= kTraceCategoryCount; ++category)
            state += TraceEnabled(category, "a.cpp") ? std::to_string(category) : "";
        return state + " level" + std::to_string(LoggingManager::GetTraceLevel()) +
               (AssertsEnabled("a.cpp") ? " assert" : "") + (LoggingManager::IsStackDumpOn() ? " dump" : "") +
               (LoggingManager::IsNativeAssertOn() ? " native" : "") +
               (LoggingManager::IsTraceOutputOn() ? " output" : "");
    }

    Lines m_calls;
};

TEST_F(Logging, IsSilentBeforeItStartsAndAfterItEnds) {
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(State(), " level0");
        EXPECT_FALSE(LoggingManager::Trace(kTraceGeneral, L"text"));
        EXPECT_FALSE(LoggingManager::Log(1, 2, 3, {}));
        EXPECT_EQ(Text(LoggingManager::GetLoggingCommandLine()), L"");
        EXPECT_FALSE(TermLogging());

        StartLogging(L"-trace xl -stackdump");
        EXPECT_TRUE(TermLogging());
    }
    EXPECT_TRUE(m_folder.List().empty());
}

TEST_F(Logging, SwitchesDecideWhatIsOn) {
    const std::pair<const wchar_t*, const char*> cases[] = {
        {L"", " level7 assert native output"},
        {L"-noassert", " level0 native output"},
        {L"-trace", "012 level1 assert native output"},
        {L"-TRACE S", "012 level2 assert native output"},
        {L"-trace xl -sdkTrace", "0123 level5 assert native output"},
        {L"-trace huge -warningTrace", "012 level1 assert native output"},
        {L"-warningTrace", "2 level6 assert native output"},
        {L"-reqTrace -stackdump", "1 level7 assert dump native output"},
        {L"-nonativeassert -nativeassert -notraceoutput", " level7 assert"},
    };
    for (const auto& [switches, state] : cases) {
        Restart(switches);
        EXPECT_EQ(State(), state) << switches;
    }
}

TEST_F(Logging, LaterStartsAreCountedAndAddTheirSwitches) {
    StartLogging(L"-trace l -nonativeassert -logFile first.log");
    EXPECT_TRUE(InitLogging(CParamLineArgs(), true));
    EXPECT_EQ(State(), "012 level4 assert output");

    StartLogging(L"-sdkTrace -nativeassert -logFile unforced.log");
    EXPECT_EQ(State(), "0123 level1 assert native output");
    LoggingManager::Trace(kTraceGeneral, L"text");

    EXPECT_TRUE(InitLogging(Args(L"-logFile forced.log"), true));
    LoggingManager::Trace(kTraceGeneral, L"text");
    EXPECT_EQ(m_folder.List(), (Lines{L"first.log", L"forced.log"}));

    for (const bool ends : {false, false, false, true})
        EXPECT_EQ(TermLogging(), ends);
}

TEST_F(Logging, SwitchesComeFromTheEnvironmentOrElseFromTheRegistry) {
    EXPECT_TRUE(InitLoggingFromEnvironment());
    EXPECT_EQ(State(), " level0 assert native output");

    // Only the first start reads the registry.
    SetRegistryValue(L"CmdLine", L"app -warningTrace");
    EXPECT_TRUE(InitLoggingFromEnvironment());
    EXPECT_EQ(State(), " level0 assert native output");

    StopLogging();
    EXPECT_TRUE(InitLoggingFromEnvironment());
    EXPECT_EQ(State(), "2 level6 assert native output");

    StopLogging();
    const ScopedVariable switches(L"QVX_LOGGER_ENVIRONMENT", L"-sdkTrace");
    EXPECT_TRUE(InitLoggingFromEnvironment());
    EXPECT_EQ(State(), "3 level7 assert native output");

    // Wherever memory runs out on the way, it answers false and logging does not run.
    StopLogging();
    for (const Shortage shortage : {Shortage::Lasting, Shortage::Passing}) {
        bool started = false;
        WhereverMemoryRunsOut([&] { started = InitLoggingFromEnvironment(); },
                              [&] {
                                  EXPECT_EQ(static_cast<bool>(LoggingManager::Get()), started);
                                  if (started) {
                                      EXPECT_EQ(State(), "3 level7 assert native output")
                                          << "a variable without memory is not one that is not set";
                                  }
                                  StopLogging();
                              },
                              GetModuleHandleW(nullptr), shortage);
        EXPECT_TRUE(started);
    }
}

TEST_F(Logging, ConfigurationIsWrittenBackAsSwitches) {
    const std::wstring cases[] = {
        L" -trace -nativeassert -logFile a.log -maxLogFileSize 500000",
        L" -trace m -reqTrace -sdkTrace -warningTrace -noassert -stackdump -nonativeassert -notraceoutput"
        L" -loggingPluginDir plugins -logFile a.log -maxLogFileSize 9 -loggingPath \"my logs\""
        L" -fileLogFilter a.cpp,b.cpp",
    };
    for (const std::wstring& switches : cases) {
        Restart(switches.c_str());
        EXPECT_EQ(Text(LoggingManager::GetLoggingCommandLine()), switches);
    }
}

TEST_F(Logging, FileLoggerWhoseFolderCannotBeMadeKeepsItsSettings) {
    m_folder.Write(L"file", "");
    StartLogging(L"-logFile a.log -loggingPath file\\logs");
    const auto manager = LoggingManager::Get();
    EXPECT_TRUE(manager->SetLoggerParam(L"Internal", L"maxLogFileSize", L"9"));
    EXPECT_EQ(Texts(manager->GetLoggerParamList(L"Internal")),
              (Lines{L"logFile", L"maxLogFileSize", L"loggingPath"}));
    EXPECT_EQ(Text(LoggingManager::GetLoggingCommandLine()),
              L" -nativeassert -logFile a.log -maxLogFileSize 9 -loggingPath file\\logs");

    // It still writes nothing.
    EXPECT_TRUE(LoggingManager::Trace(kTraceGeneral, L"text"));
    EXPECT_EQ(m_folder.List(), Lines{L"file"});
}

TEST_F(Logging, FileFilterIncludesOrExcludesSourcesByName) {
    const auto tracing = [] {
        std::string letters;
        for (const std::string file : {"a.cpp", "libs/b.cpp", "C:\\src\\c.cpp", "a.h"})
            letters += TraceEnabled(kTraceGeneral, file.c_str()) ? "y" : "n";
        return letters;
    };
    StartLogging(L"-trace -fileLogFilter b.cpp,a.cpp");
    const auto manager = LoggingManager::Get();
    EXPECT_EQ(tracing(), "yynn");

    EXPECT_TRUE(manager->AddFileFilter(L"^"));
    EXPECT_EQ(tracing(), "nnyy");

    EXPECT_TRUE(manager->RemoveFileFilter(L"b.cpp"));
    EXPECT_FALSE(manager->RemoveFileFilter(L"b.cpp"));
    EXPECT_EQ(tracing(), "nyyy");

    SIArray<SWCharString> entries = {L"stale"};
    manager->ClearFileFilter();
    EXPECT_FALSE(manager->GetFileFilter(entries));
    EXPECT_EQ(tracing(), "yyyy");

    StopLogging();
    StartLogging(L"-trace -fileLogFilter c.cpp");
    manager->ClearFileFilter();
    EXPECT_EQ(tracing(), "nnyn") << "a manager that has ended has no say";
}

TEST_F(Logging, TextsGoToTheirOwnCategoryAndIntoTheGeneralTrace) {
    const std::pair<const wchar_t*, Lines> cases[] = {
        {L"", {L"0 x", L"message 4000000000"}},
        {L"-warningTrace -sdkTrace", {L"0 x", L"2 x", L"3 x", L"message 4000000000"}},
        {L"-trace -reqTrace",
         {L"0 x", L"1 x", L"0 REQUEST: x", L"0 WARNING: x", L"0 SDKREQ: x", L"message 4000000000",
          L"0 Log: level=-1 cat=2 msg=4000000000 p=a p=b"}},
    };
    for (const auto& [switches, calls] : cases) {
        Restart(switches);
        for (const unsigned category : {0u, 1u, 2u, 3u, 4u, 32u, UINT_MAX})
            EXPECT_TRUE(LoggingManager::Trace(category, L"x"));
        EXPECT_TRUE(LoggingManager::Log(-1, 2, 4'000'000'000, {L"a", L"b"}));
        EXPECT_EQ(m_calls, calls) << switches;
    }
}

TEST_F(Logging, LoggersAreReplacedAndRemovedByName) {
    Restart(L"");
    const auto manager = LoggingManager::Get();
    Listen(L"listener", [&](const std::wstring&) { m_calls.push_back(L"replacement"); });
    Listen(L"first", [&](const std::wstring&) {
        manager->RemoveLogger(L"first");
        m_calls.push_back(L"once");
    });
    LoggingManager::Trace(kTraceGeneral, L"x");
    LoggingManager::Trace(kTraceGeneral, L"x");
    EXPECT_EQ(m_calls, (Lines{L"once", L"replacement", L"replacement"}));

    EXPECT_FALSE(manager->RemoveLogger(L"first"));
    EXPECT_FALSE(manager->SetLoggerParam(L"first", L"logFile", L"b.log"));
    EXPECT_TRUE(manager->GetLoggerParamList(L"first").IsEmpty());
}

TEST_F(Logging, LoggerThatTracesIsNotEnteredAgain) {
    Restart(L"");
    Listen(L"echo", [](const std::wstring& call) {
        EXPECT_EQ(LoggingManager::Trace(kTraceGeneral, L"echo"), call == L"message 3");
        if (call == L"message 3") {
            EXPECT_FALSE(LoggingManager::Log(1, 2, 4, {}));
        }
    });
    EXPECT_TRUE(LoggingManager::Trace(kTraceGeneral, L"x"));
    EXPECT_TRUE(LoggingManager::Log(1, 2, 3, {}));
    EXPECT_EQ(m_calls, (Lines{L"0 x", L"0 echo", L"message 3"}));
}

TEST_F(Logging, LoggerMayRemoveLoggersAndTraceWhileItIsCalled) {
    const std::pair<std::function<void()>, Lines> cases[] = {
        {[] { EXPECT_TRUE(LoggingManager::Trace(kTraceGeneral, L"x")); }, {L"a: 0 x", L"c: 0 x"}},
        {[] { EXPECT_EQ(Text(LoggingManager::GetLoggingCommandLine()), L" -nativeassert -a on -c on"); },
         {L"a: GetParam a", L"c: 0 from a", L"c: GetParam c"}},
    };
    for (const auto& [walk, calls] : cases) {
        StopLogging();
        StartLogging(L"");
        LoggingManager::Get()->RemoveAllLoggers();
        m_calls.clear();
        for (const std::wstring name : {L"a", L"b", L"c"}) {
            const auto listener = [this, name](const std::wstring& call) {
                m_calls.push_back(name + L": " + call);
                if (name == L"a") {
                    LoggingManager::Get()->RemoveLogger(L"a");
                    LoggingManager::Get()->RemoveLogger(L"b");
                    LoggingManager::Trace(kTraceGeneral, L"from a");
                }
            };
            Listen(name.c_str(), listener, name);
        }
        walk();
        EXPECT_EQ(m_calls, calls);
    }
}

TEST_F(Logging, TraceWithoutMemoryIsLostAndNothingIsThrown) {
    StartLogging(L"-trace -stackdump");
    const auto manager = LoggingManager::Get();
    manager->RemoveAllLoggers();
    const CSmartRefCountPtr first(new CountingLogger), second(new CountingLogger);
    manager->AddLogger(L"first", first);
    manager->AddLogger(L"second", second);

    const SWCharString text = L"x";
    std::array<bool, 3> sent = {};
    {
        const NoMemory noMemory;
        // Only a text that is sent as it came needs no memory.
        sent = {LoggingManager::Trace(kTraceGeneral, text), LoggingManager::Trace(kTraceRequests, text),
                LoggingManager::Log(1, 2, 3, {})};
        GetReportSink()->Write(kTraceGeneral, L"report");
        GetReportSink()->AfterAssertion();
    }
    EXPECT_EQ(sent, (std::array{true, false, false}));
    EXPECT_EQ(std::pair(first->calls, second->calls), std::pair(1, 1));
}

TEST_F(Logging, CheckOrTraceSiteThatFindsNoMemoryGoesOn) {
    // A file filter needs the name of the site's file as a text before the site builds anything.
    for (const wchar_t* filter :
         {L"", L" -fileLogFilter loggingmanager_test.cpp", L" -fileLogFilter ^,a.cpp"}) {
        Restart(SWCharString(L"-trace -nonativeassert -notraceoutput") + filter);
        bool wentOn = false;
        {
            const NoMemory noMemory;
            // Each site builds a text of its own before the manager sees it.
            MORLUND_REPORT("FALSE", FormatString(L"%d", 5));
            wentOn = !MORLUND_CHECK(wentOn, SWCharString(L"message"));
            MORLUND_TRACE(kTraceGeneral, SWCharString(L"trace"));
            MORLUND_TRACE_STRING("%d", 7);
        }
        EXPECT_TRUE(wentOn) << filter;
        // With memory again, the sites trace as the filter says.
        MORLUND_TRACE(kTraceWarnings, SWCharString(L"with memory"));
        EXPECT_EQ(m_calls, Lines{L"0 WARNING: with memory"}) << filter;
    }
}

TEST_F(Logging, EndingWaitsForTheTraceUnderWay) {
    StartLogging(L"");
    Latch entered(1);
    std::atomic<bool> finished = false;
    Listen(L"slow", [&](const std::wstring&) {
        entered.CountDown();
        while (LoggingManager::IsAssertOn())
            Sleep(1);
        // Gives an end that does not wait the time to show it.
        Sleep(50);
        finished = true;
    });

    const std::jthread tracer([] { EXPECT_TRUE(LoggingManager::Trace(kTraceGeneral, L"x")); });
    entered.Wait();
    EXPECT_TRUE(TermLogging());
    EXPECT_TRUE(finished);
}

TEST_F(Logging, TracesMayRaceStartingAndEnding) {
    std::atomic<bool> running = false;
    std::atomic<int> received = 0;
    std::vector<std::jthread> tracers;
    for (int count = 0; count < 3; ++count) {
        tracers.emplace_back([](std::stop_token stop) {
            while (!stop.stop_requested()) {
                MORLUND_TRACE(kTraceGeneral, L"x");
                SwitchToThread();
            }
        });
    }

    for (int round = 0; round < 30; ++round) {
        StartLogging(L"-trace -maxLogFileSize 0 -fileLogFilter ^");
        running = true;
        Listen(L"counter", [&](const std::wstring&) {
            EXPECT_TRUE(running);
            ++received;
        });
        for (const int before = received; received == before;)
            SwitchToThread();
        EXPECT_TRUE(TermLogging());
        running = false;
    }
}

// A logger may start and end logging while it is called, and so while it holds the loggers lock. Another
// thread that starts or ends logging meanwhile must not wait for that lock while it holds one that the logger
// waits for. A deadlock cannot be undone, so it ends the program.
TEST_F(Logging, LoggerThatStartsAndEndsLoggingRacesNoOtherStartOrEnd) {
    const std::pair<const char*, std::function<void()>> others[] = {
        {"the last end", [] { EXPECT_TRUE(TermLogging()); }},
        {"a start that makes the loggers again", [] { EXPECT_TRUE(InitLogging(Args(L"-trace"), true)); }},
    };
    for (const auto& [other, startOrEnd] : others) {
        SCOPED_TRACE(other);
        Restart(L"");
        const OwnedHandle inTrace(CreateEventW(nullptr, TRUE, FALSE, nullptr));
        Listen(L"restarter", [&](const std::wstring&) {
            SetEvent(inTrace.get());
            // Time for the other thread to take what it takes.
            Sleep(200);
            EXPECT_TRUE(InitLogging(CParamLineArgs(), false));
            TermLogging();
        });

        const OwnedHandle traced(CreateEventW(nullptr, TRUE, FALSE, nullptr));
        const OwnedHandle startedOrEnded(CreateEventW(nullptr, TRUE, FALSE, nullptr));
        const std::jthread tracer([&] {
            LoggingManager::Trace(kTraceGeneral, L"x");
            SetEvent(traced.get());
        });
        const std::jthread starter([&] {
            WaitForSingleObject(inTrace.get(), INFINITE);
            startOrEnd();
            SetEvent(startedOrEnded.get());
        });
        const HANDLE finished[] = {traced.get(), startedOrEnded.get()};
        if (WaitForMultipleObjects(2, finished, TRUE, 30'000) != WAIT_OBJECT_0) {
            ADD_FAILURE() << "the two threads wait for each other";
            std::fflush(stdout);
            TerminateProcess(GetCurrentProcess(), 1);
        }
    }
}

constexpr int kLineOfCheck = __LINE__ + 2;
bool CheckAnswer(int answer) {
    return MORLUND_CHECK(answer == 42);
}

TEST_F(Logging, FailedCheckIsFollowedByADumpThatNamesTheCallingFunction) {
    const std::wstring report = L"0 assert failure: (tests/morlund/logging/loggingmanager_test.cpp:" +
                                std::to_wstring(kLineOfCheck) + L"). (answer == 42 : no message).";
    Restart(L"");
    CheckAnswer(41);
    EXPECT_EQ(m_calls, Lines{report});

    Restart(L"-stackdump -logFile a.log");
    CheckAnswer(41);
    ASSERT_EQ(m_calls.size(), 2u);
    EXPECT_EQ(m_calls[0], report);
    EXPECT_TRUE(m_calls[1].starts_with(L"0 Stack Dump:0x")) << m_calls[1];

    const std::string log = m_folder.Read(L"a.log");
    EXPECT_NE(log.find(" morlund_logging: CheckAnswer + "), log.npos) << log;
    EXPECT_EQ(log.find("DumpCurrentThread"), log.npos) << log;
}

TEST_F(Logging, ReportLeavesTheErrorCodesAlone) {
    StartLogging(L"-stackdump");
    errno = EDOM;
    SetLastError(ERROR_BAD_NETPATH);
    CheckAnswer(41);
    EXPECT_EQ(std::pair(GetLastError(), errno), std::pair(DWORD{ERROR_BAD_NETPATH}, EDOM));
}

}  // namespace
