#include "morlund/logging/loggingdll.h"

#include "logging_fixture.h"
#include "morlund/text/trace.h"
#include "support/built_fixtures.h"
#include "support/import_redirect.h"
#include "support/no_memory.h"

using namespace MorlundS301;

namespace {

using Names = std::vector<std::wstring>;

void CopyPlugin(const SWCharString& to) {
    InstallFixture(L"journal_plugin.dll", to);
}

// Stands in for the queries of Windows's own folders, which all test programs share.
template <const wchar_t* Name>
UINT WINAPI FolderInCurrentOne(wchar_t* path, UINT size) {
    return GetFullPathNameW(Name, size, path, nullptr);
}

constexpr wchar_t kWindowsFolder[] = L"windows";
constexpr wchar_t kSystemFolder[] = L"system";

class Plugins : public LoggingFixture {
protected:
    std::string Journal(const std::wstring& plugin) { return m_folder.Read(plugin + L".txt"); }

    static bool HasLogger(const wchar_t* name) {
        LoggerPtr logger;
        return LoggingManager::Get()->FindLogger(name, logger);
    }
};

TEST_F(Plugins, PluginIsCalledFromStartToEndAndThenUnloaded) {
    CopyPlugin(L"plugins\\log_xn_a.dll");
    SetRegistryValue(L"loggingPluginDir", m_folder.Path(L"plugins\\"));
    StartLogging(L"-reqTrace");
    LoggingManager::Trace(kTraceRequests, L"hello");
    LoggingManager::Log(1, 2, 3, {L"a", L"b"});
    LoggingManager::Log(4, 5, 6, {});
    EXPECT_TRUE(InitLogging(Args(L"-again"), true));
    EXPECT_NE(GetModuleHandleW(L"log_xn_a.dll"), nullptr);

    StopLogging();
    EXPECT_EQ(Journal(L"plugins\\log_xn_a.dll"),
              "Initialize app -reqTrace\nTrace 1 hello\nLog 1 2 3 a b\nLog 4 5 6 null\nTerminate\n");
    EXPECT_EQ(GetModuleHandleW(L"log_xn_a.dll"), nullptr);
}

TEST_F(Plugins, PluginThatRefusesToStartIsKeptAndNeverCalledAgain) {
    CopyPlugin(L"plugins\\log_xn_a.dll");
    StartLogging(L"-loggingPluginDir plugins -refuse");
    const auto manager = LoggingManager::Get();
    EXPECT_TRUE(HasLogger(L"log_xn_a"));
    LoggingManager::Trace(kTraceGeneral, L"hello");
    LoggingManager::Log(1, 2, 3, {});
    EXPECT_FALSE(manager->SetLoggerParam(L"log_xn_a", L"colour", L"red"));
    EXPECT_TRUE(manager->GetLoggerParamList(L"log_xn_a").IsEmpty());
    LoggingManager::GetLoggingCommandLine();

    StopLogging();
    EXPECT_EQ(Journal(L"plugins\\log_xn_a.dll"), "Initialize app -loggingPluginDir plugins -refuse\n");
}

TEST_F(Plugins, OnlyCompletePluginsOfTheRightNameAreAdded) {
    for (const wchar_t* name : {L"log_xn_a.dll", L"log_xn_b.v2.dll", L"log_xn_c.DLL", L"log_d.dll"})
        CopyPlugin(SWCharString(L"plugins\\") + name);
    InstallFixture(L"incomplete_plugin.dll", L"plugins\\log_xn_0incomplete.dll");
    m_folder.Write(L"plugins\\log_xn_0broken.dll", "not a DLL");
    StartLogging(L"-loggingPluginDir plugins");

    for (const wchar_t* name : {L"log_xn_a", L"log_xn_b.v2", L"log_xn_c.DLL"})
        EXPECT_TRUE(HasLogger(name)) << name;
    for (const wchar_t* name : {L"log_d", L"log_xn_0incomplete", L"log_xn_0broken"})
        EXPECT_FALSE(HasLogger(name)) << name;
    EXPECT_EQ(GetModuleHandleW(L"log_xn_0incomplete.dll"), nullptr);
}

TEST_F(Plugins, ConfiguredFolderComesBeforeThoseOfWindowsAndTheCurrentOneIsNotSearched) {
    const ImportRedirect<FolderInCurrentOne<kWindowsFolder>> windows("GetWindowsDirectoryW");
    const ImportRedirect<FolderInCurrentOne<kSystemFolder>> system("GetSystemDirectoryW");
    const std::pair<std::wstring, bool> cases[] = {
        {L"plugins\\log_xn_a.dll", true},          {L"windows\\pellion\\log_xn_a.dll", false},
        {L"windows\\pellion\\log_xn_b.dll", true}, {L"system\\log_xn_b.dll", false},
        {L"system\\log_xn_c.dll", true},           {L"log_xn_current.dll", false},
    };
    for (const auto& [plugin, used] : cases)
        CopyPlugin(plugin.c_str());

    StartLogging(L"-loggingPluginDir plugins");
    StopLogging();
    for (const auto& [plugin, used] : cases)
        EXPECT_EQ(m_folder.Has(plugin + L".txt"), used) << plugin;

    StartLogging(L"");
    StopLogging();
    EXPECT_TRUE(m_folder.Has(L"windows\\pellion\\log_xn_a.dll.txt"));
    EXPECT_FALSE(m_folder.Has(L"log_xn_current.dll.txt"));
}

TEST_F(Plugins, SystemLoggerIsToldTheProgramAndTheNumberOfCategories) {
    CopyPlugin(L"plugins\\log_xn_system.dll");
    SetRegistryValue(L"loggingPluginDir", m_folder.Path(L"plugins"));
    for (const CParamLineArgs& args : {CParamLineArgs(), Args(L"-numcategories 1 -trace")}) {
        EXPECT_TRUE(InitLogging(args, false));
        StopLogging();
    }
    EXPECT_EQ(Journal(L"plugins\\log_xn_system.dll"),
              "Initialize morlund_logging -numcategories 42\nTerminate\n"
              "Initialize app -trace -numcategories 42\nTerminate\n");
}

TEST_F(Plugins, ParametersAreCopiedAndTheirTextsGivenBack) {
    CopyPlugin(L"plugins\\log_xn_a.dll");
    StartLogging(L"-loggingPluginDir plugins");
    const auto manager = LoggingManager::Get();

    EXPECT_FALSE(manager->SetLoggerParam(L"log_xn_a", L"weight", L"3"));
    EXPECT_TRUE(manager->SetLoggerParam(L"log_xn_a", L"colour", L"red"));
    EXPECT_EQ(Texts(manager->GetLoggerParamList(L"log_xn_a")), (Names{L"colour", L"shape", L"size"}));
    EXPECT_TRUE(LoggingManager::GetLoggingCommandLine().view().ends_with(L"500000 -colour red"));
    EXPECT_EQ(Journal(L"plugins\\log_xn_a.dll"),
              "Initialize app -loggingPluginDir plugins\n"
              "SetParam weight 3\nSetParam colour red\n"
              "GetParamList\nFreeString colour,shape,size\n"
              "GetParamList\nFreeString colour,shape,size\n"
              "GetParam colour\nFreeString red\nGetParam shape\nGetParam size\n");
}

TEST_F(Plugins, FailuresArePassedOn) {
    CopyPlugin(L"a.dll");
    const LoggerPtr logger(new LoggingDLL);
    SIArray<SWCharString> names = {L"stale"};
    SWCharString value;

    ASSERT_TRUE(logger->Load(m_folder.Path(L"a.dll")));
    EXPECT_TRUE(logger->GetParamList(names) && names.IsEmpty());
    EXPECT_TRUE(logger->Trace(0, L"accept") && logger->Log(1, 2, 3, {L"accept"}));
    EXPECT_FALSE(logger->Trace(0, L"refuse") || logger->Log(1, 2, 3, {L"refuse"}));
    EXPECT_TRUE(logger->SetParam(L"colour", L"refuse"));
    EXPECT_FALSE(logger->GetParamList(names));

    EXPECT_FALSE(logger->Load(m_folder.Path(L"missing.dll")));
    EXPECT_FALSE(logger->Initialize(Args(L"")) || logger->Trace(0, L"") || logger->Log(1, 2, 3, {}));
    EXPECT_FALSE(logger->SetParam(L"colour", L"") || logger->GetParam(L"colour", value) ||
                 logger->GetParamList(names));
}

// Wherever memory runs out, a start answers false and changes nothing that counts; else it has all its
// loggers.
TEST_F(Plugins, StartThatFindsNoMemoryAnswersFalseAndCountsForNothing) {
    CopyPlugin(L"plugins\\log_xn_a.dll");
    const CParamLineArgs first = Args(L"-loggingPluginDir plugins -loggingPath logs"),
                         later = Args(L"-trace -loggingPluginDir plugins");
    const auto hasAllLoggers = [] {
        LoggerPtr fileLogger;
        return LoggingManager::Get()->FindLogger(L"Internal", fileLogger) && fileLogger->IsInitialized() &&
               HasLogger(L"log_xn_a");
    };
    for (const Shortage shortage : {Shortage::Lasting, Shortage::Passing}) {
        bool started = false;
        WhereverMemoryRunsOut([&] { started = InitLogging(first, false); },
                              [&] {
                                  EXPECT_EQ(static_cast<bool>(LoggingManager::Get()), started);
                                  EXPECT_TRUE(!started || hasAllLoggers());
                                  StopLogging();
                              },
                              GetModuleHandleW(nullptr), shortage);
        EXPECT_TRUE(started);

        // A later start that makes the loggers again.
        StartLogging(L"-noassert");
        LoggingManager::Get()->RemoveAllLoggers();
        WhereverMemoryRunsOut([&] { started = InitLogging(later, true); },
                              [&] {
                                  EXPECT_TRUE(!started || hasAllLoggers());
                                  EXPECT_TRUE(InitLogging(CParamLineArgs(), false));
                                  EXPECT_EQ(TraceEnabled(kTraceGeneral, "a.cpp"), started);
                                  EXPECT_FALSE(TermLogging());
                                  EXPECT_EQ(TermLogging(), !started);
                                  StopLogging();
                                  StartLogging(L"-noassert");
                                  LoggingManager::Get()->RemoveAllLoggers();
                              },
                              GetModuleHandleW(nullptr), shortage);
        EXPECT_TRUE(started);
        StopLogging();
    }
}

}  // namespace
