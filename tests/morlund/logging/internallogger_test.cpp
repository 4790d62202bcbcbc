/*
 * Runs InternalLogger against real files. A test initializes a logger with command-line switches,
 * writes through Trace, which adds stamps and a line end, or through WriteLine, which writes the
 * text as it is, and then compares the bytes of the files. Relative names lead into the test's own
 * folder. The number of the next backup is shared by all loggers of the process, so tests that
 * expect certain backup names first find it out.
 */
#include "morlund/logging/internallogger.h"

#include <ctime>
#include <iomanip>
#include <regex>
#include <sstream>

#include "logging_fixture.h"
#include "morlund/base/owner.h"

using namespace MorlundS301;

namespace {

// Begins each new general log and counts towards its size limit; the files of the other categories
// have none.
const std::string kHeader = "Timestamp\tProcessID\tThreadID\tMessage\r\n";

class FileLogger : public LoggingFixture {
protected:
    bool Initialize(const SWCharString& switches) { return m_logger->Initialize(Args(switches)); }
    bool Write(const wchar_t* line) { return m_logger->WriteLine(kTraceGeneral, line); }

    // The value starts as "stale" to show that GetParam clears it when it fails: the answer is
    // then "none", not "nonestale".
    std::wstring Param(const wchar_t* name) {
        SWCharString value = L"stale";
        return m_logger->GetParam(name, value) ? Text(value) : L"none" + Text(value);
    }

    static std::wstring Backup(int number) { return L"a_bak" + std::to_wstring(number) + L".log"; }

    // Backups are numbered through the life of the process, so a test finds out by making one.
    int NextBackupNumber() {
        const CSmartRefCountPtr probe(new InternalLogger);
        // Four bytes against a limit of 1, so the first Trace has to move this file to a backup.
        // The subfolder keeps it away from the files of the test.
        m_folder.Write(L"probe\\a.log", "full");
        probe->Initialize(Args(L"-loggingPath probe -logFile a.log -maxLogFileSize 1"));
        probe->Trace(kTraceGeneral, L"");
        // a.log is listed first and its backup second. stoi stops at the dot, so "a_bak7.log"
        // gives 7, and 8 is next.
        return std::stoi(m_folder.List(L"probe").at(1).substr(std::wcslen(L"a_bak"))) + 1;
    }

    // Not initialized yet, so that each test can choose its switches or write without any.
    const CSmartRefCountPtr<InternalLogger> m_logger{new InternalLogger};
};

// Passes if `text`, read as `format`, is a second from `start` to now on the clock that `toTime` reads.
testing::AssertionResult IsSince(std::time_t start, const std::string& text, const char* format,
                                 std::time_t (*toTime)(std::tm*)) {
    std::tm fields = {};
    std::istringstream(text) >> std::get_time(&fields, format);
    // Lets mktime find out itself whether summer time applies; 0 would shift a summer stamp by an
    // hour.
    fields.tm_isdst = -1;
    const std::time_t time = toTime(&fields);
    return testing::AssertionResult(start <= time && time <= std::time(nullptr)) << text;
}

TEST_F(FileLogger, NamesItsFilesAfterProgramStartTimeAndProcess) {
    // The title is the program's name without folder and extension, or a fixed word if there is no
    // program name.
    const std::pair<CParamLineArgs, std::string> cases[] = {
        {CParamLineArgs(SWCharString(L"C:\\bin\\app.exe")), "app"}, {CParamLineArgs(), "quorvane"}};
    for (const auto& [args, title] : cases) {
        const std::time_t start = std::time(nullptr);
        const CSmartRefCountPtr logger(new InternalLogger);
        ASSERT_TRUE(logger->Initialize(args));
        ASSERT_TRUE(logger->Trace(kTraceGeneral, L"text"));

        // The file of the second case sorts behind that of the first, so the last name is the
        // newest file in both rounds.
        const std::string name = std::filesystem::path(m_folder.List().back()).string();
        const std::regex form(title + "_(\\d{8}_\\d{6})_" + std::to_string(GetCurrentProcessId()) + "\\.log");
        std::smatch parts;
        ASSERT_TRUE(std::regex_match(name, parts, form)) << name;
        // The time in the name is UTC, hence _mkgmtime.
        EXPECT_TRUE(IsSince(start, parts[1], "%Y%m%d_%H%M%S", _mkgmtime));
    }
}

TEST_F(FileLogger, WritesEachCategoryToItsOwnFileInItsOwnForm) {
    const std::time_t start = std::time(nullptr);
    ASSERT_TRUE(Initialize(L"-logFile a.b.txt"));
    for (int category = 0; category < kTraceCategoryCount; ++category)
        EXPECT_TRUE(m_logger->Trace(category, L"5 \u20AC"));
    // The categories run from 0 to kTraceCategoryCount - 1; the numbers next to either end are
    // refused.
    EXPECT_FALSE(m_logger->Trace(-1, L"nowhere"));
    EXPECT_FALSE(m_logger->Trace(kTraceCategoryCount, L"nowhere"));

    // The euro sign is written as UTF-8, in three bytes.
    const std::string text = "5 \xE2\x82\xAC\r\n";
    const std::string stamp = "\\[(.{24})\\]\t" + std::to_string(GetCurrentProcessId()) + "\t" +
                              std::to_string(GetCurrentThreadId()) + "\t";
    // Only the last extension is replaced, so "a.b.txt" leads to "a.b.wrn" and not to "a.wrn".
    const std::pair<const wchar_t*, std::string> files[] = {{L"a.b.txt", kHeader + stamp + text},
                                                            {L"a.b.wrn", stamp + "WARNING\t" + text},
                                                            {L"a.b.sdk", stamp + "SDKREQ\t" + text}};
    std::smatch parts;
    for (const auto& [name, form] : files) {
        const std::string log = m_folder.Read(name);
        ASSERT_TRUE(std::regex_match(log, parts, std::regex(form))) << log;
        EXPECT_TRUE(IsSince(start, parts[1], "%a %b %d %H:%M:%S %Y", _mkgmtime));
    }

    const std::string requests = m_folder.Read(L"a.b.req");
    ASSERT_TRUE(std::regex_match(requests, parts, std::regex("(.{10}\t.{8})\t(\\d+)\t" + text))) << requests;
    // Unlike the other files, this one has local time, so mktime reads it.
    EXPECT_TRUE(IsSince(start, parts[1], "%Y-%m-%d\t%H:%M:%S", std::mktime));
    constexpr std::time_t kYear2000 = 946'684'800;
    // The number counts milliseconds from the start of 2000 in UTC; the constant is that moment in
    // Unix time.
    const auto written = kYear2000 + std::stoll(parts[2]) / 1000;
    EXPECT_TRUE(start <= written && written <= std::time(nullptr)) << requests;
}

TEST_F(FileLogger, FullLogMovesToTheNextFreeBackupName) {
    const int next = NextBackupNumber();
    m_folder.Write(Backup(next + 1), "taken");
    ASSERT_TRUE(Initialize(L"-logFile a.log"));
    // The log is moved before a write that finds it at the limit or above. The header has 38
    // bytes, so the limit is 42: "one" makes 41, "2" makes 42, and "three" starts a new log. That
    // one has 43 bytes, so "four" starts another, whose backup skips the taken name.
    ASSERT_TRUE(m_logger->SetParam(L"maxLogFileSize", std::to_wstring(kHeader.size() + 4).c_str()));

    for (const wchar_t* line : {L"one", L"2", L"three", L"four"})
        EXPECT_TRUE(Write(line));

    EXPECT_EQ(m_folder.Read(Backup(next)), kHeader + "one2");
    EXPECT_EQ(m_folder.Read(Backup(next + 1)), "taken");
    EXPECT_EQ(m_folder.Read(Backup(next + 2)), kHeader + "three");
    EXPECT_EQ(m_folder.Read(L"a.log"), kHeader + "four");
}

TEST_F(FileLogger, LineIsKeptWhenElevenBackupNamesAreTaken) {
    const int next = NextBackupNumber();
    // One write tries eleven names and then gives up moving the log.
    for (int taken = 0; taken < 11; ++taken)
        m_folder.Write(Backup(next + taken), "taken");
    m_folder.Write(L"a.log", "full,");
    ASSERT_TRUE(Initialize(L"-logFile a.log -maxLogFileSize 5"));

    EXPECT_TRUE(Write(L"kept"));
    // The line goes into the full log rather than getting lost. No header is added, since the file
    // is not new.
    EXPECT_EQ(m_folder.Read(L"a.log"), "full,kept");

    EXPECT_TRUE(Write(L"fresh"));
    // The next write goes on behind the names already tried and finds a free one.
    EXPECT_EQ(m_folder.Read(Backup(next + 11)), "full,kept");
    EXPECT_EQ(m_folder.Read(L"a.log"), kHeader + "fresh");
}

TEST_F(FileLogger, LineIsKeptWhileAReaderHoldsTheFullLog) {
    m_folder.Write(L"a.log", "full,");
    // Without FILE_SHARE_DELETE Windows refuses to rename the file while this handle is open, but
    // FILE_SHARE_WRITE still lets the logger append.
    const OwnedHandle reader = OwnIfValid(CreateFileW(
        L"a.log", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(Initialize(L"-logFile a.log -maxLogFileSize 5"));

    EXPECT_TRUE(Write(L"kept"));
    EXPECT_EQ(m_folder.Read(L"a.log"), "full,kept");
}

TEST_F(FileLogger, AnswersFalseAndWritesNothingWhereItCannot) {
    EXPECT_FALSE(Write(L"not initialized"));

    // A limit of 0 leaves no room for anything, not even for a new file.
    ASSERT_TRUE(Initialize(L"-logFile a.log -maxLogFileSize 0"));
    EXPECT_FALSE(m_logger->Trace(kTraceGeneral, L"no room"));
    EXPECT_FALSE(Write(L"no room"));

    // Gives room again, so that the name alone is the reason for the failures below. The last name
    // is a folder.
    m_logger->SetParam(L"maxLogFileSize", L"100");
    for (const wchar_t* name : {L"", L"missing\\a.log", L"."}) {
        m_logger->SetParam(L"logFile", name);
        EXPECT_FALSE(Write(L"no file")) << name;
    }

    m_logger->SetParam(L"logFile", L"a.log");
    m_logger->SetParam(L"loggingPath", L"missing");
    EXPECT_FALSE(Write(L"no directory"));
    // The failed writes must not leave an empty file or a new folder behind.
    EXPECT_TRUE(m_folder.List().empty());
}

TEST_F(FileLogger, RelativeNamesLeadWhereTheyLedAtTheStart) {
    for (const auto* switches : {L"-logFile a.log", L"-loggingPath logs -logFile a.log"}) {
        const CSmartRefCountPtr logger(new InternalLogger);
        ASSERT_TRUE(logger->Initialize(Args(switches)));
        // The same folder exists in the other place too, so a path resolved only at the time of
        // writing would succeed there and be found by the last check.
        m_folder.MakeFolder(L"elsewhere\\logs");
        const WorkingIn elsewhere(m_folder.Path(L"elsewhere"));
        EXPECT_TRUE(logger->WriteLine(kTraceGeneral, L"line\r\n")) << switches;
    }
    EXPECT_EQ(m_folder.Read(L"a.log"), kHeader + "line\r\n");
    EXPECT_EQ(m_folder.Read(L"logs\\a.log"), kHeader + "line\r\n");
    EXPECT_TRUE(m_folder.List(L"elsewhere\\logs").empty());
}

TEST_F(FileLogger, PathThatCannotBeMadeIsReportedAndLeavesItUninitialized) {
    m_folder.Write(L"file", "");
    // An ordinary file in the way: it can neither hold a folder nor serve as one.
    const struct {
        const wchar_t* switches;
        std::string path;
    } cases[] = {{L"-loggingPath file\\logs", "file\\logs"}, {L"-loggingPath file", "file"}};
    for (const auto& [switches, path] : cases) {
        testing::internal::CaptureStderr();
        // The second case uses the same logger, which works because a failed Initialize leaves it
        // free to try again.
        EXPECT_FALSE(Initialize(switches));
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  "WARNING: The internal logger could not be initialized.\n"
                  "         The specified path " +
                      path + " is not accessible or does not exist.\n");
        EXPECT_FALSE(m_logger->IsInitialized());
    }
}

TEST_F(FileLogger, SettingsComeFromTheSwitchesOrElseFromTheRegistry) {
    SetRegistryValue(L"loggingPath", m_folder.Path(L"deep\\logs\\"));
    SetRegistryValue(L"MaxLogFileSize", L"77");
    ASSERT_TRUE(Initialize(L"-logFile a.log"));
    // The backslash at the end of the registry value is dropped.
    EXPECT_EQ(Param(L"loggingPath"), Text(m_folder.Path(L"deep\\logs")));
    EXPECT_EQ(Param(L"maxLogFileSize"), L"77");

    const CSmartRefCountPtr other(new InternalLogger);
    // A switch wins over the registry, so this logger writes to its own folder while the first one
    // keeps to that of the registry.
    ASSERT_TRUE(other->Initialize(Args(L"-logFile b.log -loggingPath relative\\logs")));
    EXPECT_TRUE(other->Trace(kTraceGeneral, L"text"));
    EXPECT_TRUE(Write(L"text"));
    EXPECT_TRUE(m_folder.Has(L"deep\\logs\\a.log"));
    EXPECT_TRUE(m_folder.Has(L"relative\\logs\\b.log"));
}

TEST_F(FileLogger, RefusedSettingsChangeNothing) {
    // "big" is not a number, so the default of 500000 stays.
    ASSERT_TRUE(Initialize(L"-logFile a.log -maxLogFileSize big"));
    // A second Initialize answers true but changes nothing: the file is still a.log.
    EXPECT_TRUE(Initialize(L"-logFile second.log"));
    EXPECT_FALSE(m_logger->SetParam(L"maxLogFileSize", L"-1"));
    EXPECT_FALSE(m_logger->SetParam(L"colour", L"1"));

    EXPECT_EQ(Param(L"logFile"), L"a.log");
    EXPECT_EQ(Param(L"maxLogFileSize"), L"500000");
    EXPECT_EQ(Param(L"loggingPath"), L"none");
    EXPECT_EQ(Param(L"colour"), L"none");
}

}  // namespace
