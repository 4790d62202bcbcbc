#include "morlund/logging/loggingdll.h"

#include "logging_fixture.h"

using namespace MorlundS301;
namespace fs = std::filesystem;

namespace {

using Names = std::vector<std::wstring>;

fs::path PathFrom(auto query) {
    wchar_t path[MAX_PATH];
    query(path, MAX_PATH);
    return path;
}

void CopyPlugin(const fs::path& to, const wchar_t* plugin = L"journal_plugin.dll") {
    const fs::path program =
        PathFrom([](wchar_t* path, DWORD size) { GetModuleFileNameW(nullptr, path, size); });
    fs::create_directories(fs::absolute(to).parent_path());
    fs::copy_file(program.parent_path() / plugin, to);
}

// A plug-in in one of Windows's own folders, for as long as it lives.
class InstalledPlugin {
public:
    explicit InstalledPlugin(const fs::path& path) : m_path(path) { CopyPlugin(path); }

    ~InstalledPlugin() {
        EXPECT_TRUE(DeleteFileW(m_path.c_str()));
        DeleteFileW(Journal().c_str());
        RemoveDirectoryW(m_path.parent_path().c_str());  // goes only if it is empty
    }

    bool WasUsed() const { return fs::exists(Journal()); }

private:
    fs::path Journal() const { return m_path.native() + L".txt"; }

    const fs::path m_path;
};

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
    EXPECT_TRUE(HasLogger(L"log_xn_a"));
    LoggingManager::Trace(kTraceGeneral, L"hello");
    LoggingManager::GetLoggingCommandLine();

    StopLogging();
    EXPECT_EQ(Journal(L"plugins\\log_xn_a.dll"), "Initialize app -loggingPluginDir plugins -refuse\n");
}

TEST_F(Plugins, OnlyCompletePluginsOfTheRightNameAreAdded) {
    for (const wchar_t* name : {L"log_xn_a.dll", L"log_xn_b.v2.dll", L"log_xn_c.DLL", L"log_d.dll"})
        CopyPlugin(fs::path(L"plugins") / name);
    CopyPlugin(L"plugins\\log_xn_0incomplete.dll", L"incomplete_plugin.dll");
    m_folder.Write(L"plugins\\log_xn_0broken.dll", "not a DLL");
    StartLogging(L"-loggingPluginDir plugins");

    for (const wchar_t* name : {L"log_xn_a", L"log_xn_b.v2", L"log_xn_c.DLL"})
        EXPECT_TRUE(HasLogger(name)) << name;
    for (const wchar_t* name : {L"log_d", L"log_xn_0incomplete", L"log_xn_0broken"})
        EXPECT_FALSE(HasLogger(name)) << name;
    EXPECT_EQ(GetModuleHandleW(L"log_xn_0incomplete.dll"), nullptr);
}

TEST_F(Plugins, ConfiguredFolderComesBeforeThoseOfWindowsAndTheCurrentOneIsNotSearched) {
    const fs::path shared = PathFrom(GetWindowsDirectoryW) / L"pellion";
    const fs::path system = PathFrom(GetSystemDirectoryW);
    CopyPlugin(L"log_xn_current.dll");
    CopyPlugin(L"plugins\\log_xn_a.dll");
    const InstalledPlugin sharedA(shared / L"log_xn_a.dll"), sharedB(shared / L"log_xn_b.dll");
    const InstalledPlugin systemB(system / L"log_xn_b.dll"), systemC(system / L"log_xn_c.dll");

    StartLogging(L"-loggingPluginDir plugins");
    StopLogging();
    EXPECT_TRUE(m_folder.Has(L"plugins\\log_xn_a.dll.txt"));
    EXPECT_FALSE(sharedA.WasUsed());
    EXPECT_TRUE(sharedB.WasUsed());
    EXPECT_FALSE(systemB.WasUsed());
    EXPECT_TRUE(systemC.WasUsed());

    StartLogging(L"");
    StopLogging();
    EXPECT_TRUE(sharedA.WasUsed());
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
              "FreeString colour,shape,size\nFreeString colour,shape,size\nFreeString red\n");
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

}  // namespace
